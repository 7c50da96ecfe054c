SELECT 'Balances below ' || printf('%,d', CAST(@DATADepreciation_Limit@ AS INTEGER)) || ' dollars are written off in the year ending ' || @DATAFinYearEndDate@ AS HEADING_Limit,
       tblGeneralPooling.GeneralPooling_Fin_Year,
       tblGeneralPooling.GeneralPooling_Open_Balance,
       tblGeneralPooling.GeneralPooling_Assets_Pooled,
       tblGeneralPooling.GeneralPooling_Adjustments,
       tblGeneralPooling.GeneralPooling_Sales,
       iif(tblGeneralPooling.GeneralPooling_Fin_Year = tblSystem.System_Current_Year AND @DATAPoolCompare@ = 0, tblGeneralPooling.GeneralPooling_Open_Balance + tblGeneralPooling.GeneralPooling_Assets_Pooled + tblGeneralPooling.GeneralPooling_Adjustments - tblGeneralPooling.GeneralPooling_Sales, tblGeneralPooling.GeneralPooling_Depreciation) AS Pool_Depreciation,
       iif(tblGeneralPooling.GeneralPooling_Fin_Year = tblSystem.System_Current_Year AND @DATAPoolCompare@ = 0, 0, tblGeneralPooling.GeneralPooling_Open_Balance + tblGeneralPooling.GeneralPooling_Assets_Pooled + tblGeneralPooling.GeneralPooling_Adjustments - tblGeneralPooling.GeneralPooling_Sales - tblGeneralPooling.GeneralPooling_Depreciation) AS Pool_Closing
FROM tblGeneralPooling, tblSystem
WHERE 1 = 1
ORDER BY tblGeneralPooling.GeneralPooling_Fin_Year
