SELECT tblAsset.Asset_Seq, CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID, tblAsset.Asset_Description, tblGroup.Group_Seq, tblGroup.Group_Name,
 (SELECT MAX(t.Transaction_Date) FROM tblTransaction t WHERE t.Transaction_Type = 26 AND t.Transaction_Asset_Seq = tblAsset.Asset_Seq AND t.Transaction_Date <= @DATADateTo@) AS Date_Frozen,
 tblAsset.Asset_Cost, tblAsset.Asset_Book_YTD_Total, tblAsset.Asset_Book_WDV, tblAsset.Asset_Tax_YTD_Total, tblAsset.Asset_Tax_WDV,
 @ReportAsAtDate@ AS HEADING_AsAt
FROM tblAsset INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
WHERE tblAsset.Asset_Asset_Type = 128
AND ((SELECT t.Transaction_Type FROM tblTransaction t WHERE t.Transaction_Type IN (26, 27) AND t.Transaction_Asset_Seq = tblAsset.Asset_Seq AND t.Transaction_Date <= @DATADateTo@ ORDER BY t.Transaction_Date DESC, t.Transaction_Seq DESC LIMIT 1) = 26 OR (tblAsset.Asset_Open_Is_Frozen <> 0 AND (SELECT COUNT(*) FROM tblTransaction t WHERE t.Transaction_Type IN (26, 27) AND t.Transaction_Asset_Seq = tblAsset.Asset_Seq AND t.Transaction_Date <= @DATADateTo@) = 0))
ORDER BY tblGroup.Group_Name, tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID
