SELECT 'Year ending ' || @DATAFinYearEndDate@ AS HEADING_Year,
       'Balances below ' || printf('%,d', CAST(@DATADepreciation_Limit@ AS INTEGER)) || ' dollars are written off' || iif(@DATAPoolCompare@ = 0, ': written off this year', '') AS HEADING_Limit,
       @DATAPoolOpeningBalance@ * 10000 AS Pool_Opening,
       COALESCE(tblGeneralPooling.GeneralPooling_Assets_Pooled, 0) AS Pool_Pooled,
       COALESCE(tblGeneralPooling.GeneralPooling_Adjustments, 0) AS Pool_Adjustments,
       COALESCE(tblGeneralPooling.GeneralPooling_Sales, 0) AS Pool_Sales,
       @DATAPoolOpeningBalance@ * 10000 + COALESCE(tblGeneralPooling.GeneralPooling_Assets_Pooled + tblGeneralPooling.GeneralPooling_Adjustments - tblGeneralPooling.GeneralPooling_Sales, 0) AS Pool_Before,
       iif(@DATAPoolCompare@ = 0, @DATAPoolOpeningBalance@ * 10000 + COALESCE(tblGeneralPooling.GeneralPooling_Assets_Pooled + tblGeneralPooling.GeneralPooling_Adjustments - tblGeneralPooling.GeneralPooling_Sales, 0), COALESCE(tblGeneralPooling.GeneralPooling_Depreciation, 0)) AS Pool_Depreciation,
       iif(@DATAPoolCompare@ = 0, 0, @DATAPoolOpeningBalance@ * 10000 + COALESCE(tblGeneralPooling.GeneralPooling_Assets_Pooled + tblGeneralPooling.GeneralPooling_Adjustments - tblGeneralPooling.GeneralPooling_Sales - tblGeneralPooling.GeneralPooling_Depreciation, 0)) AS Pool_Closing
FROM tblSystem LEFT JOIN tblGeneralPooling ON tblGeneralPooling.GeneralPooling_Fin_Year = tblSystem.System_Current_Year
WHERE 1 = 1
