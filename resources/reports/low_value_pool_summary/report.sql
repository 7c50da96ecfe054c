SELECT 'Pool year ' || @DATAYear@ AS HEADING_Year,
       'Opening balance: ' || printf('%.2f', @DATAPoolOpeningBalance@) AS HEADING_Opening,
       tblTransaction.Transaction_Date,
       CASE WHEN tblAsset.Asset_Seq IS NULL THEN '' WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID,
       COALESCE(tblAsset.Asset_Description, tblTransaction.Transaction_Description, '') AS Description,
       tblPoolJournal.PoolJournal_Pooled,
       tblPoolJournal.PoolJournal_Adjustments,
       tblPoolJournal.PoolJournal_Sales,
       tblPoolJournal.PoolJournal_Depreciation
FROM (tblPoolJournal LEFT JOIN tblTransaction ON tblPoolJournal.PoolJournal_Transaction_Seq = tblTransaction.Transaction_Seq) LEFT JOIN tblAsset ON tblTransaction.Transaction_Asset_Seq = tblAsset.Asset_Seq
WHERE tblPoolJournal.PoolJournal_Pool_Type = -1 AND tblPoolJournal.PoolJournal_Fin_Year = @DATAYear@
ORDER BY tblTransaction.Transaction_Date, tblPoolJournal.rowid
