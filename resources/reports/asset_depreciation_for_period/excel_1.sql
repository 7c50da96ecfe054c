SELECT [Asset ID], [Asset Name], [Asset Group], [Depreciation Start Date], [Purchase Date],
 [Acquisition Cost], [Opening Value], [Additions Value], [Adjustments], [Depreciation], [Disposal Value], [Closing Value],
 iif(HIDDEN_AssetSortOrder = 4, 'Disposed', '') AS [Status]
FROM tmpAssetDepreciationReport
ORDER BY HIDDEN_AssetList_ID, [Asset ID], HIDDEN_AssetSortOrder
