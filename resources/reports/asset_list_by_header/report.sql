SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       'Ordered by @SelectedHeaderOrder@    Asset Group: ' || @DATASelectedGroup@ AS Selection,
       tblAsset.Asset_Seq,
       COALESCE(CASE WHEN tblParent.Asset_ID_Numeric = 0 THEN tblParent.Asset_ID ELSE substr('0000000000' || tblParent.Asset_ID, -10) END || '  ' || tblParent.Asset_Description, '(No Header)') AS Header_Caption,
       CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID,
       tblAsset.Asset_Description,
       tblGroup.Group_Name,
       tblAsset.Asset_Date_Acquired,
       tblAsset.Asset_Cost,
       tblAsset.Asset_Book_OWDV,
       tblAsset.Asset_Tax_OWDV
FROM tblAsset
INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
LEFT JOIN tblAsset AS tblParent ON tblAsset.Asset_Parent_Seq = tblParent.Asset_Seq AND tblParent.Asset_Asset_Type = 0
WHERE tblAsset.Asset_Asset_Type = 128
AND tblAsset.Asset_Deleted = 0
ORDER BY @DATAAssetListSelectedHeaderSort@, tblParent.Asset_Seq, tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID
