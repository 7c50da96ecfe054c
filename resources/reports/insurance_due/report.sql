SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       @FullDateRange@ AS Period,
       tblPolicy.Policy_Seq,
       COALESCE(tblPolicy.Policy_Number, '') || '  ' || COALESCE(tblPolicy.Policy_Name, '') || '  Insurer: ' || COALESCE(trim(tblCard.Card_Name || ' ' || COALESCE(tblCard.Card_First_Name, '')), '') || '  Expires: ' || strftime('%d/%m/%Y', tblPolicy.Policy_Expiry_Date + 2415018.5) AS Policy_Caption,
       tblPolicy.Policy_Expiry_Date,
       tblPolicy.Policy_Sum_Insured,
       tblPolicy.Policy_Annual_Premium,
       tblAsset.Asset_Seq,
       CASE WHEN tblAsset.Asset_Seq IS NULL THEN '' WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID,
       COALESCE(tblAsset.Asset_Description, '(No assets covered)') AS Asset_Description,
       tblAsset.Asset_Cost,
       tblAsset.Asset_Replacement_Value
FROM tblPolicy
LEFT JOIN tblCard ON tblPolicy.Insurer_Seq = tblCard.Card_Seq
LEFT JOIN tblAsset ON tblAsset.Asset_Policy_Seq = tblPolicy.Policy_Seq AND tblAsset.Asset_Asset_Type = 128 AND tblAsset.Asset_Deleted = 0 AND tblAsset.Asset_Sold = 0 AND tblAsset.Asset_Written_Off = 0
WHERE tblPolicy.Policy_Expiry_Date >= @DATADateFrom@
AND tblPolicy.Policy_Expiry_Date <= @DATADateTo@
ORDER BY tblPolicy.Policy_Expiry_Date, tblPolicy.Policy_Number, tblPolicy.Policy_Seq, tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID
