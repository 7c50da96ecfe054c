SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       @FinYearDateRange@ AS Financial_Year,
       tblGroup.Group_Seq,
       tblGroup.Group_Name,
       CASE tblGroup.Group_Type WHEN 0 THEN 'General Asset Group' WHEN 1 THEN 'Buildings and Capital Works' WHEN 2 THEN 'Motor Vehicles' WHEN 3 THEN 'Software Expenditure' ELSE '' END AS Group_Type_Name,
       CASE tblGroup.Group_Book_Method WHEN 0 THEN 'Diminishing Value' WHEN 1 THEN 'Prime Cost' WHEN 2 THEN 'Non Depreciable' WHEN 3 THEN 'Full Depn at Purchase' WHEN 4 THEN 'Pooled (Low Value)' WHEN 5 THEN 'Pooled (General)' WHEN 6 THEN 'Pooled (Long Life)' WHEN 7 THEN 'Pooled (Software)' ELSE '' END AS Book_Method,
       tblGroup.Group_Book_Rate,
       tblGroup.Group_Book_Life,
       CASE tblGroup.Group_Tax_Method WHEN 0 THEN 'Diminishing Value' WHEN 1 THEN 'Prime Cost' WHEN 2 THEN 'Non Depreciable' WHEN 3 THEN 'Full Depn at Purchase' WHEN 4 THEN 'Pooled (Low Value)' WHEN 5 THEN 'Pooled (General)' WHEN 6 THEN 'Pooled (Long Life)' WHEN 7 THEN 'Pooled (Software)' ELSE '' END AS Tax_Method,
       tblGroup.Group_Tax_Rate,
       tblGroup.Group_Tax_Life,
       COUNT(tblAsset.Asset_Seq) AS Asset_Count,
       COALESCE(SUM(tblAsset.Asset_Cost), 0) AS Total_Cost
FROM tblGroup
LEFT JOIN tblAsset ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq AND tblAsset.Asset_Asset_Type = 128 AND tblAsset.Asset_Deleted = 0
WHERE 1 = 1
GROUP BY tblGroup.Group_Seq
ORDER BY tblGroup.Group_Name
