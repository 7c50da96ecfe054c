SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       'Asset Group: ' || @DATASelectedGroup@ || '    Assets: ' || @DATAAssetListSelectedAssets@ AS Selection,
       tblAsset.Asset_Seq,
       tblAsset.Asset_Asset_Type,
       CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID,
       CASE WHEN tblAsset.Asset_Asset_Type = 128 AND tblAsset.Asset_Parent_Seq > 0 THEN @DATAOffset@ || tblAsset.Asset_Description ELSE tblAsset.Asset_Description END AS Description,
       CASE WHEN tblAsset.Asset_Asset_Type = 0 THEN 'Header' ELSE COALESCE(tblGroup.Group_Name, '') END AS Group_Caption,
       tblAsset.Asset_Date_Acquired,
       tblAsset.Asset_Cost,
       tblAsset.Asset_Book_OWDV,
       tblAsset.Asset_Tax_OWDV,
       CASE WHEN tblAsset.Asset_Sold = 1 THEN 'Sold' WHEN tblAsset.Asset_Written_Off = 1 THEN 'Written Off' WHEN tblAsset.Asset_Pooled = 1 THEN 'Pooled' ELSE '' END AS Status
FROM tblAsset
LEFT JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
WHERE tblAsset.Asset_Deleted = 0
