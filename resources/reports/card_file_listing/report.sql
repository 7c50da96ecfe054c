SELECT @KAVOReportTitle@ AS Report_Title,
       @System_Company_Name@ AS Company_Name,
       'Cards: ' || @SelectedCardIdentifiersCardType@ || CASE WHEN @DATACardIdentifiersCardPostCode@ <> '' THEN '    Post Code: ' || @DATACardIdentifiersCardPostCode@ ELSE '' END || CASE WHEN @DATACardIdentifiersCardIdentifiers@ <> '' THEN '    Identifiers: ' || @DATACardIdentifiersCardIdentifiers@ ELSE '' END AS Selection,
       tblCard.Card_Seq,
       tblCard.Card_Type,
       CASE tblCard.Card_Type WHEN 1 THEN 'Location' WHEN 2 THEN 'Cost Centre' WHEN 3 THEN 'Vendor' WHEN 4 THEN 'Custodian' WHEN 5 THEN 'Service Provider' WHEN 6 THEN 'Online User' ELSE 'Other' END AS Card_Type_Name,
       trim(COALESCE(tblCard.Card_Name, '') || ' ' || COALESCE(tblCard.Card_First_Name, '')) AS Full_Name,
       tblCard.Card_Contact,
       trim(replace(replace(COALESCE(tblCard.Card_Address, ''), char(13), ''), char(10), ', ') || ' ' || COALESCE(tblCard.Card_City, '') || ' ' || COALESCE(tblCard.Card_State, '') || ' ' || COALESCE(tblCard.Card_PostCode, '')) AS Full_Address,
       tblCard.Card_Phone,
       tblCard.Card_Mobile,
       tblCard.Card_Email,
       tblCard.Card_Identifiers
FROM tblCard
WHERE 1 = 1
ORDER BY tblCard.Card_Type, tblCard.Card_Name, tblCard.Card_First_Name
