SELECT tblTransaction.Transaction_Seq, tblTransaction.Transaction_Date,
 COALESCE(tblTransactionType.TransactionType_Name, '') AS Transaction_Type_Name,
 tblAsset.Asset_Seq, CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID, tblAsset.Asset_Description, tblTransaction.Transaction_Description,
 tblGroup.Group_Name, tblTransaction.Transaction_Acq_Cost, tblTransaction.Transaction_Sale_Amount,
 tblTransaction.Transaction_Book_Gain_Loss, tblTransaction.Transaction_Tax_Gain_Loss,
 @DATASelectedTransactions@ AS HEADING_Transactions, @FullDateRange@ AS HEADING_Dates
FROM ((tblTransaction INNER JOIN tblAsset ON tblTransaction.Transaction_Asset_Seq = tblAsset.Asset_Seq)
 INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq)
 LEFT JOIN tblTransactionType ON tblTransaction.Transaction_Type = tblTransactionType.TransactionType_Seq
WHERE tblTransaction.Transaction_Date >= @DATADateFrom@
AND tblTransaction.Transaction_Date <= @DATADateTo@
ORDER BY tblTransaction.Transaction_Date, tblTransaction.Transaction_Seq
