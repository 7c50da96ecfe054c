SELECT tblJournal.Journal_Seq, tblJournal.Journal_Transaction_Seq,
 iif(tblJournal.Journal_Book_Tax = 0, 'Book', 'Tax') AS Journal_Side,
 tblAccount.Account_Number, tblAccount.Account_Name, tblJournal.Journal_DR, tblJournal.Journal_CR
FROM tblJournal INNER JOIN tblAccount ON tblJournal.Journal_Account_Seq = tblAccount.Account_Seq
WHERE tblJournal.Journal_Transaction_Seq = :Transaction_Seq
ORDER BY tblJournal.Journal_Book_Tax, tblJournal.Journal_Order, tblJournal.Journal_Seq
