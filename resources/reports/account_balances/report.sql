SELECT tblAccount.Account_Seq, tblAccount.Account_Number, tblAccount.Account_Name,
 iif(@DATABookTax@ = 0, tblAccount.Account_Balance_Book, tblAccount.Account_Balance_Tax) AS Opening_Balance, iif(@DATABookTax@ = 0, tblAccount.Account_DR_Book, tblAccount.Account_DR_Tax) AS Debits, iif(@DATABookTax@ = 0, tblAccount.Account_CR_Book, tblAccount.Account_CR_Tax) AS Credits,
 iif(@DATABookTax@ = 0, tblAccount.Account_Balance_Book, tblAccount.Account_Balance_Tax) + iif(@DATABookTax@ = 0, tblAccount.Account_DR_Book, tblAccount.Account_DR_Tax) - iif(@DATABookTax@ = 0, tblAccount.Account_CR_Book, tblAccount.Account_CR_Tax) AS Closing_Balance,
 @DATABookTax_Caption@ AS HEADING_BookTax, @MonthTo@ AS HEADING_Period
FROM tblAccount
WHERE 1 = 1
ORDER BY tblAccount.Account_Number, tblAccount.Account_Name
