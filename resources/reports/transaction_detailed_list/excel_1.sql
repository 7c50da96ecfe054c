SELECT tblTransaction.Transaction_Date AS [Date],
 COALESCE(tblTransactionType.TransactionType_Name, '') AS [Transaction],
 CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS [Asset ID], tblAsset.Asset_Description AS [Asset Name], tblGroup.Group_Name AS [Asset Group],
 tblTransaction.Transaction_Description AS [Description],
 iif(tblJournal.Journal_Book_Tax = 0, 'Book', 'Tax') AS [Book/Tax],
 tblAccount.Account_Number AS [Account No.], tblAccount.Account_Name AS [Account Name],
 tblJournal.Journal_DR AS [Debit], tblJournal.Journal_CR AS [Credit]
FROM ((((tblTransaction INNER JOIN tblAsset ON tblTransaction.Transaction_Asset_Seq = tblAsset.Asset_Seq)
 INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq)
 LEFT JOIN tblTransactionType ON tblTransaction.Transaction_Type = tblTransactionType.TransactionType_Seq)
 INNER JOIN tblJournal ON tblJournal.Journal_Transaction_Seq = tblTransaction.Transaction_Seq)
 INNER JOIN tblAccount ON tblJournal.Journal_Account_Seq = tblAccount.Account_Seq
WHERE tblTransaction.Transaction_Date >= @DATADateFrom@
AND tblTransaction.Transaction_Date <= @DATADateTo@
ORDER BY tblTransaction.Transaction_Date, tblTransaction.Transaction_Seq, tblJournal.Journal_Book_Tax, tblJournal.Journal_Order, tblJournal.Journal_Seq
