SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       @FullDateRange@ AS Period,
       'Asset Group: ' || @DATASelectedGroup@ AS Selection,
       tblAsset.Asset_Seq,
       tblGroup.Group_Name,
       CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID,
       tblAsset.Asset_Description,
       COALESCE(trim(tblCard.Card_Name || ' ' || COALESCE(tblCard.Card_First_Name, '')), '') AS Vendor_Name,
       tblAsset.Asset_Date_Purchased,
       tblAsset.Asset_Date_Acquired,
       tblAsset.Asset_Cost,
       CASE WHEN tblAsset.Asset_Sold = 1 THEN 'Sold' WHEN tblAsset.Asset_Written_Off = 1 THEN 'Written Off' WHEN tblAsset.Asset_Pooled = 1 THEN 'Pooled' ELSE '' END AS Status
FROM tblAsset
INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
LEFT JOIN tblCard ON tblAsset.Asset_Vendor_Seq = tblCard.Card_Seq
WHERE tblAsset.Asset_Asset_Type = 128
AND tblAsset.Asset_Deleted = 0
AND tblAsset.Asset_Date_Acquired >= @DATADateFrom@
AND tblAsset.Asset_Date_Acquired <= @DATADateTo@
ORDER BY tblGroup.Group_Name, tblAsset.Asset_Date_Acquired, tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID
