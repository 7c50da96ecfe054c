SELECT CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END AS "Asset ID",
       CASE WHEN tblAsset.Asset_Asset_Type = 0 THEN 'Header' ELSE 'Detail' END AS "Asset Type",
       CASE WHEN tblAsset.Asset_Asset_Type = 128 AND tblAsset.Asset_Parent_Seq > 0 THEN @DATAOffset@ || tblAsset.Asset_Description ELSE tblAsset.Asset_Description END AS "Asset Name",
       tblAsset.Asset_Serial_No AS "Serial No.",
       tblGroup.Group_Name AS "Asset Group",
       tblAsset.Asset_Date_Purchased AS "Purchase Date",
       tblAsset.Asset_Date_Acquired AS "Acquisition Date",
       tblAsset.Asset_Cost AS "Asset Cost",
       tblAsset.Asset_Book_OWDV AS "Opening Book Value",
       tblAsset.Asset_Tax_OWDV AS "Opening Tax Value",
       tblAsset.Asset_Date_Sold AS "Date Sold",
       tblAsset.Asset_Sale_Amount AS "Sale Amount",
       CASE WHEN tblAsset.Asset_Sold = 1 THEN 'Sold' WHEN tblAsset.Asset_Written_Off = 1 THEN 'Written Off' WHEN tblAsset.Asset_Pooled = 1 THEN 'Pooled' ELSE '' END AS "Status"
FROM tblAsset
LEFT JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq
WHERE tblAsset.Asset_Deleted = 0
