SELECT [Asset ID], [Asset Name], [Asset Group], HIDDEN_Card_Name AS [Card], [Depreciation Start Date], [Purchase Date],
 [Acquisition Cost], [Opening Value], [Additions Value], [Adjustments], [Depreciation], [Disposal Value], [Closing Value],
 iif(HIDDEN_AssetSortOrder = 4, 'Disposed', '') AS [Status]
FROM tmpAssetDepreciationReport
ORDER BY HIDDEN_Card_Name, [Asset Group], HIDDEN_AssetList_ID, [Asset ID], HIDDEN_AssetSortOrder
