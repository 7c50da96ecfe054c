SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       @FullDateRange@ AS Period,
       'Asset Group: ' || @DATASelectedGroup@ AS Selection,
       tblAsset.Asset_Seq,
       strftime('%m/%Y', tblAsset.Asset_Date_Sold + 2415018.5) AS Month_Sold,
       tblAsset.Asset_Date_Sold,
       CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID,
       tblAsset.Asset_Description,
       tblGroup.Group_Name,
       tblAsset.Asset_Date_Acquired,
       tblAsset.Asset_Cost,
       tblAsset.Asset_Sale_Amount,
       COALESCE((SELECT d.Transaction_Book_Gain_Loss FROM tblTransaction d WHERE d.Transaction_Asset_Seq = tblAsset.Asset_Seq AND d.Transaction_Type IN (3, 4, 5, 6, 17, 18) ORDER BY d.Transaction_Date DESC, d.Transaction_Seq DESC LIMIT 1), 0) AS Book_Gain_Loss,
       COALESCE((SELECT d.Transaction_Tax_Gain_Loss FROM tblTransaction d WHERE d.Transaction_Asset_Seq = tblAsset.Asset_Seq AND d.Transaction_Type IN (3, 4, 5, 6, 17, 18) ORDER BY d.Transaction_Date DESC, d.Transaction_Seq DESC LIMIT 1), 0) AS Tax_Gain_Loss,
       CASE WHEN tblAsset.Asset_Written_Off = 1 THEN 'Written Off' ELSE 'Sold' END AS Disposal
FROM tblAsset
INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
WHERE tblAsset.Asset_Asset_Type = 128
AND tblAsset.Asset_Deleted = 0
AND (tblAsset.Asset_Sold = 1 OR tblAsset.Asset_Written_Off = 1)
AND tblAsset.Asset_Date_Sold >= @DATADateFrom@
AND tblAsset.Asset_Date_Sold <= @DATADateTo@
ORDER BY tblAsset.Asset_Date_Sold, tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID
