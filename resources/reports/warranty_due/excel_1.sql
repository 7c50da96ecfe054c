SELECT tblAsset.Asset_Warranty_Date AS "Warranty Due",
       CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS "Asset ID",
       tblAsset.Asset_Description AS "Asset Name",
       tblGroup.Group_Name AS "Asset Group",
       COALESCE(trim(tblCard.Card_Name || ' ' || COALESCE(tblCard.Card_First_Name, '')), '') AS "Vendor",
       COALESCE(tblCard.Card_Phone, '') AS "Phone",
       tblAsset.Asset_Serial_No AS "Serial No.",
       tblAsset.Asset_Date_Purchased AS "Purchase Date"
FROM tblAsset
INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
LEFT JOIN tblCard ON tblAsset.Asset_Vendor_Seq = tblCard.Card_Seq
WHERE tblAsset.Asset_Asset_Type = 128
AND tblAsset.Asset_Deleted = 0
AND tblAsset.Asset_Sold = 0
AND tblAsset.Asset_Written_Off = 0
AND tblAsset.Asset_Warranty_Date IS NOT NULL
AND tblAsset.Asset_Warranty_Date <> -700000
AND tblAsset.Asset_Warranty_Date >= @DATADateFrom@
AND tblAsset.Asset_Warranty_Date <= @DATADateTo@
ORDER BY tblAsset.Asset_Warranty_Date, tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID
