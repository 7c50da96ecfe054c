SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       'Report on ' || @DATABookTax_Caption@ || '    Asset Group: ' || @DATASelectedGroup@ AS Selection,
       'Depreciation for ' || @Depreciation_Date@ AS Depreciation_Period,
       tblAsset.Asset_Seq,
       CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Display_ID,
       tblAsset.Asset_Description,
       tblGroup.Group_Name,
       tblAsset.Asset_Date_Acquired,
       tblAsset.Asset_Cost,
       CASE iif(@DATABookTax@ = 0, tblAsset.Asset_Book_Depreciation_Method, tblAsset.Asset_Tax_Depreciation_Method) WHEN 0 THEN 'Diminishing Value' WHEN 1 THEN 'Prime Cost' WHEN 2 THEN 'Non Depreciable' WHEN 3 THEN 'Full Depn at Purchase' WHEN 4 THEN 'Pooled (Low Value)' WHEN 5 THEN 'Pooled (General)' WHEN 6 THEN 'Pooled (Long Life)' WHEN 7 THEN 'Pooled (Software)' ELSE '' END AS Method,
       iif(@DATABookTax@ = 0, tblAsset.Asset_Book_Depreciation_Rate, tblAsset.Asset_Tax_Depreciation_Rate) AS Rate,
       iif(@DATABookTax@ = 0, tblAsset.Asset_Book_OWDV, tblAsset.Asset_Tax_OWDV) AS Opening_Value,
       iif(@DATABookTax@ = 0, tblAsset.Asset_Book_YTD, tblAsset.Asset_Tax_YTD) AS Depreciation_YTD,
       iif(@DATABookTax@ = 0, tblAsset.Asset_Book_WDV, tblAsset.Asset_Tax_WDV) AS Closing_Value
FROM tblAsset
INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
WHERE tblAsset.Asset_Asset_Type = 128
AND tblAsset.Asset_Deleted = 0
ORDER BY tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID
