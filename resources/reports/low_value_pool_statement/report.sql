SELECT @FinYearDateRange@ AS HEADING_Year,
       @L@ * 10000 AS Pool_Opening,
       COALESCE(tblPooling.Pooling_Assets_Pooled, 0) AS Pool_Pooled,
       COALESCE(tblPooling.Pooling_Adjustments, 0) AS Pool_Adjustments,
       COALESCE(tblPooling.Pooling_Sales, 0) AS Pool_Sales,
       COALESCE(tblPooling.Pooling_Depreciation, 0) AS Pool_Depreciation,
       @L@ * 10000 + COALESCE(tblPooling.Pooling_Assets_Pooled + tblPooling.Pooling_Adjustments - tblPooling.Pooling_Sales - tblPooling.Pooling_Depreciation, 0) AS Pool_Closing
FROM tblSystem LEFT JOIN tblPooling ON tblPooling.Pooling_Fin_Year = tblSystem.System_Current_Year
WHERE 1 = 1
