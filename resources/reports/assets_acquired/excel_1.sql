SELECT tblGroup.Group_Name AS "Asset Group",
       CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS "Asset ID",
       tblAsset.Asset_Description AS "Asset Name",
       COALESCE(trim(tblCard.Card_Name || ' ' || COALESCE(tblCard.Card_First_Name, '')), '') AS "Vendor",
       tblAsset.Asset_Date_Purchased AS "Purchase Date",
       tblAsset.Asset_Date_Acquired AS "Acquisition Date",
       tblAsset.Asset_Cost AS "Asset Cost"
FROM tblAsset
INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
LEFT JOIN tblCard ON tblAsset.Asset_Vendor_Seq = tblCard.Card_Seq
WHERE tblAsset.Asset_Asset_Type = 128
AND tblAsset.Asset_Deleted = 0
AND tblAsset.Asset_Date_Acquired >= @DATADateFrom@
AND tblAsset.Asset_Date_Acquired <= @DATADateTo@
ORDER BY tblGroup.Group_Name, tblAsset.Asset_Date_Acquired, tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID
