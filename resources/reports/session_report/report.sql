SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       @FinYearDateRange@ AS Financial_Year,
       tblTransaction.Transaction_Seq,
       tblTransaction.Transaction_Date,
       CASE WHEN tblAsset.Asset_Seq IS NULL THEN '' WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID,
       COALESCE(tblAsset.Asset_Description, '') AS Asset_Description,
       COALESCE(tblTransactionType.TransactionType_Name, '') AS Transaction_Type_Name,
       tblTransaction.Transaction_Description,
       tblTransaction.Transaction_Acq_Cost,
       tblTransaction.Transaction_Sale_Amount,
       tblTransaction.Transaction_Book_Gain_Loss,
       tblTransaction.Transaction_Tax_Gain_Loss
FROM tblTransaction
LEFT JOIN tblAsset ON tblTransaction.Transaction_Asset_Seq = tblAsset.Asset_Seq
LEFT JOIN tblTransactionType ON tblTransaction.Transaction_Type = tblTransactionType.TransactionType_Seq
WHERE tblTransaction.Transaction_Saved = 0
ORDER BY tblTransaction.Transaction_Seq
