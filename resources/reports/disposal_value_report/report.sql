SELECT tblTransaction.Transaction_Seq, tblTransaction.Transaction_Date,
 COALESCE(tblTransactionType.TransactionType_Name, '') AS Transaction_Type_Name,
 CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID, tblAsset.Asset_Description, tblAsset.Asset_Cost, tblTransaction.Transaction_Sale_Amount,
 iif(@DATABookTax@ = 0, tblTransaction.Transaction_Book_WDV, tblTransaction.Transaction_Tax_WDV) AS Written_Down_Value,
 iif(@DATABookTax@ = 0, tblTransaction.Transaction_Book_Gain_Loss, tblTransaction.Transaction_Tax_Gain_Loss) AS Gain_Loss,
 @DATABookTax_Caption@ AS HEADING_BookTax, @MonthTo@ AS HEADING_Period
FROM (tblTransaction INNER JOIN tblAsset ON tblTransaction.Transaction_Asset_Seq = tblAsset.Asset_Seq)
 LEFT JOIN tblTransactionType ON tblTransaction.Transaction_Type = tblTransactionType.TransactionType_Seq
WHERE tblTransaction.Transaction_Type IN (3, 4, 5, 6, 17, 18)
AND tblTransaction.Transaction_Date >= @DATADateFrom@
AND tblTransaction.Transaction_Date <= @DATAMonthTo@
ORDER BY tblTransaction.Transaction_Date, tblTransaction.Transaction_Seq
