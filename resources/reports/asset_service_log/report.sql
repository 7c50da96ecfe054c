SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       @FullDateRange@ AS Period,
       tblAsset.Asset_Seq,
       (CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END) || '  ' || COALESCE(tblAsset.Asset_Description, '') AS Asset_Caption,
       tblService.Service_Seq,
       tblService.Service_Date,
       COALESCE(trim(tblCard.Card_Name || ' ' || COALESCE(tblCard.Card_First_Name, '')), '') AS Provider_Name,
       tblService.Service_Description,
       tblAsset.Asset_Next_Service_Due
FROM tblService
INNER JOIN tblAsset ON tblService.Service_Asset_Seq = tblAsset.Asset_Seq
LEFT JOIN tblCard ON tblService.Service_Provider_Seq = tblCard.Card_Seq
WHERE tblService.Service_Date >= @DATADateFrom@
AND tblService.Service_Date <= @DATADateTo@
ORDER BY tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID, tblService.Service_Date, tblService.Service_Seq
