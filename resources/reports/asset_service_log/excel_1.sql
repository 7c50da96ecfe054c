SELECT CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS "Asset ID",
       tblAsset.Asset_Description AS "Asset Name",
       tblService.Service_Date AS "Service Date",
       COALESCE(trim(tblCard.Card_Name || ' ' || COALESCE(tblCard.Card_First_Name, '')), '') AS "Service Provider",
       tblService.Service_Description AS "Description"
FROM tblService
INNER JOIN tblAsset ON tblService.Service_Asset_Seq = tblAsset.Asset_Seq
LEFT JOIN tblCard ON tblService.Service_Provider_Seq = tblCard.Card_Seq
WHERE tblService.Service_Date >= @DATADateFrom@
AND tblService.Service_Date <= @DATADateTo@
ORDER BY tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID, tblService.Service_Date, tblService.Service_Seq
