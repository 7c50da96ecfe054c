SELECT @FinYearDateRange@ AS HEADING_Year,
       'Balancing adjustment relief on sales: @WS1_Sale_Balancing@' AS HEADING_Relief,
       tblWS1.WS1_Seq,
       tblWS1.WS1_Date,
       tblWS1.WS1_Description,
       tblWS1.WS1_OUDC,
       tblWS1.WS1_OWDV,
       tblWS1.WS1_Sale_Date,
       tblWS1.WS1_Sale_Value,
       tblWS1.WS1_Sale_Income,
       tblWS1.WS1_Sale_Deductible,
       tblWS1.WS1_PU / 10000.0 AS Private_Use,
       tblWS1.WS1_Depn_Rate / 10000.0 AS Depn_Rate,
       tblWS1.WS1_Depn_Life / 10000.0 AS Depn_Life,
       tblWS1.WS1_Prime_Cost,
       tblWS1.WS1_Diminishing_Value,
       tblWS1.WS1_CUDC
FROM tblWS1
WHERE 1 = 1
ORDER BY tblWS1.WS1_Seq
