SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       @FinYearDateRange@ AS Financial_Year,
       tblPolicy.Policy_Seq,
       tblPolicy.Policy_Number,
       tblPolicy.Policy_Name,
       COALESCE(trim(tblCard.Card_Name || ' ' || COALESCE(tblCard.Card_First_Name, '')), '') AS Insurer_Name,
       tblPolicy.Policy_Holder,
       tblPolicy.Policy_Inception_Date,
       tblPolicy.Policy_Expiry_Date,
       tblPolicy.Policy_Sum_Insured,
       tblPolicy.Policy_Excess_Value,
       tblPolicy.Policy_Annual_Premium,
       (SELECT COUNT(*) FROM tblAsset a WHERE a.Asset_Policy_Seq = tblPolicy.Policy_Seq AND a.Asset_Asset_Type = 128 AND a.Asset_Deleted = 0) AS Assets_Covered
FROM tblPolicy
LEFT JOIN tblCard ON tblPolicy.Insurer_Seq = tblCard.Card_Seq
WHERE 1 = 1
ORDER BY tblPolicy.Policy_Number, tblPolicy.Policy_Seq
