SELECT tblJournal.Journal_Seq, tblJournal.Journal_Date, tblJournal.Journal_DR, tblJournal.Journal_CR,
 tblAccount.Account_Number, tblAccount.Account_Name,
 tblTransaction.Transaction_Seq, tblTransaction.Transaction_Date,
 COALESCE(tblTransactionType.TransactionType_Name, '') AS Transaction_Type_Name,
 tblTransaction.Transaction_Description,
 tblAsset.Asset_Seq, CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID, tblAsset.Asset_Description,
 CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END || '  ' || tblAsset.Asset_Description AS Asset_Caption,
 @DATABookTax_Caption@ AS HEADING_BookTax, @FullDateRange@ AS HEADING_Dates
FROM (((tblJournal INNER JOIN tblTransaction ON tblJournal.Journal_Transaction_Seq = tblTransaction.Transaction_Seq)
 INNER JOIN tblAsset ON tblTransaction.Transaction_Asset_Seq = tblAsset.Asset_Seq)
 INNER JOIN tblAccount ON tblJournal.Journal_Account_Seq = tblAccount.Account_Seq)
 LEFT JOIN tblTransactionType ON tblTransaction.Transaction_Type = tblTransactionType.TransactionType_Seq
WHERE tblJournal.Journal_Book_Tax = @DATABookTax@
AND tblTransaction.Transaction_Date >= @DATADateFrom@
AND tblTransaction.Transaction_Date <= @DATADateTo@
ORDER BY tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID, tblTransaction.Transaction_Date, tblTransaction.Transaction_Seq, tblJournal.Journal_Order, tblJournal.Journal_Seq
