SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       'Cards: ' || @SelectedCardIdentifiersCardType@ || CASE WHEN @DATACardIdentifiersCardPostCode@ <> '' THEN '    Post Code: ' || @DATACardIdentifiersCardPostCode@ ELSE '' END || CASE WHEN @DATACardIdentifiersCardIdentifiers@ <> '' THEN '    Identifiers: ' || @DATACardIdentifiersCardIdentifiers@ ELSE '' END AS Selection,
       tblCard.Card_Seq,
       CASE tblCard.Card_Type WHEN 1 THEN 'Location' WHEN 2 THEN 'Cost Centre' WHEN 3 THEN 'Vendor' WHEN 4 THEN 'Custodian' WHEN 5 THEN 'Service Provider' WHEN 6 THEN 'Online User' ELSE 'Other' END AS Card_Type_Name,
       trim(COALESCE(tblCard.Card_Name, '') || ' ' || COALESCE(tblCard.Card_First_Name, '')) AS Full_Name,
       tblCard.Card_Identifiers,
       tblCard.Card_PostCode,
       tblCard.Card_PostCode2,
       tblCard.Card_Phone
FROM tblCard
WHERE 1 = 1
ORDER BY tblCard.Card_Name, tblCard.Card_First_Name, tblCard.Card_Type
