SELECT @Heading@ AS Heading,
       'ABN: ' || @ABN@ AS HEADING_ABN,
       iif(@TFN@ = '', '', 'Tax file number: ' || @TFN@) AS HEADING_TFN,
       tmpCapitalAllocances.Report_Part,
       tmpCapitalAllocances.Report_Point,
       tmpCapitalAllocances.Report_Item_Letter || '  ' || tmpCapitalAllocances.Report_Item_Letter_Title AS Item,
       tmpCapitalAllocances.Asset_ID,
       tmpCapitalAllocances.Asset_Description,
       iif(tmpCapitalAllocances.Report_Item_Letter IN ('D', 'R'), iif(tmpCapitalAllocances.Asset_Value > 0, 'YES', 'NO'), '') AS Answer,
       iif(tmpCapitalAllocances.Report_Item_Letter IN ('D', 'R'), 0, tmpCapitalAllocances.Asset_Value) AS Amount
FROM tmpCapitalAllocances
WHERE 1 = 1
ORDER BY tmpCapitalAllocances.rowid
