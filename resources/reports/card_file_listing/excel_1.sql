SELECT CASE tblCard.Card_Type WHEN 1 THEN 'Location' WHEN 2 THEN 'Cost Centre' WHEN 3 THEN 'Vendor' WHEN 4 THEN 'Custodian' WHEN 5 THEN 'Service Provider' WHEN 6 THEN 'Online User' ELSE 'Other' END AS "Card Type",
       tblCard.Card_Name AS "Name",
       tblCard.Card_First_Name AS "First Name",
       tblCard.Card_Contact AS "Contact",
       tblCard.Card_Address AS "Address",
       tblCard.Card_City AS "City",
       tblCard.Card_State AS "State",
       tblCard.Card_PostCode AS "Post Code",
       tblCard.Card_Phone AS "Phone",
       tblCard.Card_Fax AS "Fax",
       tblCard.Card_Mobile AS "Mobile",
       tblCard.Card_Email AS "Email",
       tblCard.Card_Identifiers AS "Identifiers"
FROM tblCard
WHERE 1 = 1
ORDER BY tblCard.Card_Type, tblCard.Card_Name, tblCard.Card_First_Name
