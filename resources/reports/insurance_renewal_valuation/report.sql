SELECT tblPolicy.Policy_Seq, tblPolicy.Policy_Number, tblPolicy.Policy_Name, tblPolicy.Policy_Expiry_Date,
 tblPolicy.Policy_Number || '  ' || tblPolicy.Policy_Name AS Policy_Caption,
 tblAsset.Asset_Seq, CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID, tblAsset.Asset_Description,
 tblAsset.Asset_Cost, tblAsset.Asset_Replacement_Value, tblAsset.Asset_Book_WDV,
 @FullDateRange@ AS HEADING_Dates
FROM tblAsset INNER JOIN tblPolicy ON tblAsset.Asset_Policy_Seq = tblPolicy.Policy_Seq
WHERE tblAsset.Asset_Asset_Type = 128
AND tblAsset.Asset_Sold = 0 AND tblAsset.Asset_Written_Off = 0
AND tblPolicy.Policy_Expiry_Date >= @DATADateFrom@
AND tblPolicy.Policy_Expiry_Date <= @DATADateTo@
ORDER BY tblPolicy.Policy_Expiry_Date, tblPolicy.Policy_Number, tblPolicy.Policy_Seq, tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID
