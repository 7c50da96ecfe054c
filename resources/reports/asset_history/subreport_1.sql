SELECT tblTransaction.Transaction_Asset_Seq,
       tblTransaction.Transaction_Date,
       COALESCE(tblTransactionType.TransactionType_Name, '') AS Transaction_Type_Name,
       tblTransaction.Transaction_Description,
       tblTransaction.Transaction_Sale_Amount,
       iif(@DATABookTax@ = 0, tblTransaction.Transaction_Book_YTD, tblTransaction.Transaction_Tax_YTD) AS Depreciation_To_Date,
       iif(@DATABookTax@ = 0, tblTransaction.Transaction_Book_Gain_Loss, tblTransaction.Transaction_Tax_Gain_Loss) AS Gain_Loss,
       iif(@DATABookTax@ = 0, tblTransaction.Transaction_Book_WDV, tblTransaction.Transaction_Tax_WDV) AS Written_Down_Value
FROM tblTransaction
LEFT JOIN tblTransactionType ON tblTransaction.Transaction_Type = tblTransactionType.TransactionType_Seq
WHERE tblTransaction.Transaction_Asset_Seq = :Asset_Seq
ORDER BY tblTransaction.Transaction_Date, tblTransaction.Transaction_Seq
