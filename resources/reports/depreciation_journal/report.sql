SELECT tblDepnJournal.DepnJournal_Group_Seq,
 COALESCE(tblGroup.Group_Name, tblCode.Code_Name, '') AS Group_Name,
 COALESCE(tblCard.Card_Name, '') AS Cost_Centre,
 COALESCE(tblAccount.Account_Number, '') AS Account_Number, COALESCE(tblAccount.Account_Name, '') AS Account_Name,
 tblDepnJournal.DepnJournal_DR, tblDepnJournal.DepnJournal_CR,
 @DATABookTax_Caption@ AS HEADING_BookTax, @DateRange@ AS HEADING_Dates
FROM (((tblDepnJournal LEFT JOIN tblAccount ON tblDepnJournal.DepnJournal_Account_Seq = tblAccount.Account_Seq)
 LEFT JOIN tblGroup ON tblDepnJournal.DepnJournal_Group_Seq = tblGroup.Group_Seq)
 LEFT JOIN tblCard ON tblDepnJournal.DepnJournal_CostCentre_Seq = tblCard.Card_Seq)
 LEFT JOIN tblCode ON tblDepnJournal.DepnJournal_Group_Seq = tblCode.Code_Seq
WHERE 1 = 1
ORDER BY Group_Name, Cost_Centre, Account_Number
