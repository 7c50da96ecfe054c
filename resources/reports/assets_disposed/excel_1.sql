SELECT tblAsset.Asset_Date_Sold AS "Date Disposed",
       CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS "Asset ID",
       tblAsset.Asset_Description AS "Asset Name",
       tblGroup.Group_Name AS "Asset Group",
       tblAsset.Asset_Date_Acquired AS "Acquisition Date",
       tblAsset.Asset_Cost AS "Asset Cost",
       tblAsset.Asset_Sale_Amount AS "Sale Amount",
       CASE WHEN tblAsset.Asset_Written_Off = 1 THEN 'Written Off' ELSE 'Sold' END AS "Disposal"
FROM tblAsset
INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
WHERE tblAsset.Asset_Asset_Type = 128
AND tblAsset.Asset_Deleted = 0
AND (tblAsset.Asset_Sold = 1 OR tblAsset.Asset_Written_Off = 1)
AND tblAsset.Asset_Date_Sold >= @DATADateFrom@
AND tblAsset.Asset_Date_Sold <= @DATADateTo@
ORDER BY tblAsset.Asset_Date_Sold, tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID
