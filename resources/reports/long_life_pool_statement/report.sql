SELECT @FinYearDateRange@ AS HEADING_Year,
       iif(@DATAPoolCompare@ = 0, 'The balance is below 1,000.00 and is written off', '') AS HEADING_Limit,
       @DATAPoolOpeningBalance@ * 10000 AS Pool_Opening,
       COALESCE(tblLongLifePooling.LongLifePooling_Assets_Pooled, 0) AS Pool_Pooled,
       COALESCE(tblLongLifePooling.LongLifePooling_Adjustments, 0) AS Pool_Adjustments,
       COALESCE(tblLongLifePooling.LongLifePooling_Sales, 0) AS Pool_Sales,
       @DATAPoolOpeningBalance@ * 10000 + COALESCE(tblLongLifePooling.LongLifePooling_Assets_Pooled + tblLongLifePooling.LongLifePooling_Adjustments - tblLongLifePooling.LongLifePooling_Sales, 0) AS Pool_Before,
       iif(@DATAPoolCompare@ = 0, @DATAPoolOpeningBalance@ * 10000 + COALESCE(tblLongLifePooling.LongLifePooling_Assets_Pooled + tblLongLifePooling.LongLifePooling_Adjustments - tblLongLifePooling.LongLifePooling_Sales, 0), COALESCE(tblLongLifePooling.LongLifePooling_Depreciation, 0)) AS Pool_Depreciation,
       iif(@DATAPoolCompare@ = 0, 0, @DATAPoolOpeningBalance@ * 10000 + COALESCE(tblLongLifePooling.LongLifePooling_Assets_Pooled + tblLongLifePooling.LongLifePooling_Adjustments - tblLongLifePooling.LongLifePooling_Sales - tblLongLifePooling.LongLifePooling_Depreciation, 0)) AS Pool_Closing
FROM tblSystem LEFT JOIN tblLongLifePooling ON tblLongLifePooling.LongLifePooling_Fin_Year = tblSystem.System_Current_Year
WHERE 1 = 1
