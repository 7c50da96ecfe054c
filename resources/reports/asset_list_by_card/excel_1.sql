SELECT COALESCE(trim(tblCard.Card_Name || ' ' || COALESCE(tblCard.Card_First_Name, '')), '(No ' || @SelectedCardType@ || ')') AS Card_Name,
       tblGroup.Group_Name AS Group_Name,
       CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS Sort_AssetID,
       tblAsset.Asset_Description AS Sort_Asset_Description,
       tblAsset.Asset_Date_Acquired AS "Acquisition Date",
       tblAsset.Asset_Cost AS "Asset Cost",
       tblAsset.Asset_Book_OWDV AS "Opening Book Value",
       tblAsset.Asset_Tax_OWDV AS "Opening Tax Value"
FROM tblAsset
INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
LEFT JOIN tblCard ON tblAsset.@Asset_Link@ = tblCard.Card_Seq
WHERE tblAsset.Asset_Asset_Type = 128
AND tblAsset.Asset_Deleted = 0
