SELECT tblBalance.Balance_Asset_Seq,
       tblBalance.Balance_Sold_ID,
       tblBalance.Balance_Sold_Description,
       tblBalance.Balance_Sold_Date_Sold,
       tblBalance.Balance_Due_Date,
       tblBalance.Balance_Amount
FROM tblBalance
WHERE tblBalance.Balance_Asset_Seq = :Asset_Seq
ORDER BY tblBalance.Balance_Due_Date, tblBalance.Balance_Sold_ID
