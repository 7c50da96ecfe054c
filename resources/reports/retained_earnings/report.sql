SELECT 0 AS Sort_Order, tblAccount.Account_Number, tblAccount.Account_Name,
 iif(iif(@DATABookTax@ = 0, tblAccount.Account_Balance_Book + tblAccount.Account_DR_Book - tblAccount.Account_CR_Book, tblAccount.Account_Balance_Tax + tblAccount.Account_DR_Tax - tblAccount.Account_CR_Tax) > 0, iif(@DATABookTax@ = 0, tblAccount.Account_Balance_Book + tblAccount.Account_DR_Book - tblAccount.Account_CR_Book, tblAccount.Account_Balance_Tax + tblAccount.Account_DR_Tax - tblAccount.Account_CR_Tax), 0) AS Debit,
 iif(iif(@DATABookTax@ = 0, tblAccount.Account_Balance_Book + tblAccount.Account_DR_Book - tblAccount.Account_CR_Book, tblAccount.Account_Balance_Tax + tblAccount.Account_DR_Tax - tblAccount.Account_CR_Tax) < 0, 0 - (iif(@DATABookTax@ = 0, tblAccount.Account_Balance_Book + tblAccount.Account_DR_Book - tblAccount.Account_CR_Book, tblAccount.Account_Balance_Tax + tblAccount.Account_DR_Tax - tblAccount.Account_CR_Tax)), 0) AS Credit,
 @DATABookTax_Caption@ AS HEADING_BookTax, @MonthTo@ AS HEADING_Period
FROM tblAccount
WHERE iif(@DATABookTax@ = 0, tblAccount.Account_Balance_Book + tblAccount.Account_DR_Book - tblAccount.Account_CR_Book, tblAccount.Account_Balance_Tax + tblAccount.Account_DR_Tax - tblAccount.Account_CR_Tax) <> 0
UNION ALL
SELECT 1 AS Sort_Order, '' AS Account_Number, 'Retained Earnings' AS Account_Name,
 tblSystem.System_Retained_DR AS Debit, tblSystem.System_Retained_CR AS Credit,
 @DATABookTax_Caption@ AS HEADING_BookTax, @MonthTo@ AS HEADING_Period
FROM tblSystem
ORDER BY Sort_Order, Account_Number
