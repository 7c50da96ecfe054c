SELECT tblPolicy.Policy_Number AS "Policy No.",
       tblPolicy.Policy_Name AS "Policy Name",
       COALESCE(trim(tblCard.Card_Name || ' ' || COALESCE(tblCard.Card_First_Name, '')), '') AS "Insurer",
       tblPolicy.Policy_Holder AS "Policy Holder",
       tblPolicy.Policy_Inception_Date AS "Inception Date",
       tblPolicy.Policy_Expiry_Date AS "Expiry Date",
       tblPolicy.Policy_Sum_Insured AS "Sum Insured",
       tblPolicy.Policy_Excess_Value AS "Excess",
       tblPolicy.Policy_Annual_Premium AS "Annual Premium"
FROM tblPolicy
LEFT JOIN tblCard ON tblPolicy.Insurer_Seq = tblCard.Card_Seq
WHERE 1 = 1
ORDER BY tblPolicy.Policy_Number, tblPolicy.Policy_Seq
