SELECT tblTax.Tax_Seq, tblTax.Tax_Code, tblTax.Tax_Description, tblTax.Tax_Rate,
 CASE tblTax.Tax_Type WHEN 0 THEN 'Goods and Services Tax' WHEN 1 THEN 'Luxury Car Tax' WHEN 2 THEN 'Consolidated LCT & GST' ELSE '' END AS Tax_Type_Name,
 COALESCE(tblAccount.Account_Number, '') AS Account_Number, COALESCE(tblAccount.Account_Name, '') AS Account_Name,
 tblTax.Tax_LCT_Threshold
FROM tblTax LEFT JOIN tblAccount ON tblTax.Tax_Linked_Acc_Seq = tblAccount.Account_Seq
WHERE 1 = 1
ORDER BY tblTax.Tax_Code
