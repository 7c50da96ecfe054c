SELECT tblAccount.Account_Seq, tblAccount.Account_Number, tblAccount.Account_Name,
 COALESCE(tblAccountType.AccountType_Name, '') AS Account_Type_Name,
 COALESCE(tblAccountClass.AccountClass_Name, '') AS Account_Class_Name,
 tblAccount.Account_Balance_Book, tblAccount.Account_Balance_Tax
FROM (tblAccount LEFT JOIN tblAccountType ON tblAccount.Account_Type = tblAccountType.AccountType_Seq)
 LEFT JOIN tblAccountClass ON tblAccount.Account_Class = tblAccountClass.AccountClass_Seq
WHERE 1 = 1
ORDER BY tblAccount.Account_Number, tblAccount.Account_Name
