-- The template company file QUILF.000: the rows of an empty company file of the current
-- layout. The tables themselves come from the layout in code; this script only fills them.
-- It runs once, on a fresh file, inside the builder's transaction: no BEGIN/COMMIT here.
--
-- Storage reminders: money (CURRENCY) is whole ten-thousandths of a dollar, so $1,000.00 is
-- 10000000 and a rate of 18.75 % held as money is 187500; dates are day numbers since
-- 30/12/1899; yes/no is 0/1; DECIMAL rates and lives are plain numbers (40.0 is 40 %).
--
-- Creating a company file copies this template and then writes the company's details, its
-- financial year, business type, pool settings, pool history rows, the links of the groups
-- it keeps and the luxury-car thresholds. Values below that creation overwrites are marked
-- "placeholder".


-- ---------------------------------------------------------------------------------------
-- tblSystem: the one settings row. Key 1, as the program looks for no other.
-- ---------------------------------------------------------------------------------------
INSERT INTO tblSystem (
    System_Seq,
    -- The business; placeholders, typed in when a file is created.
    System_Company_Name, System_Address, System_ABN, System_ABN_Branch, System_ACN,
    System_TFN, System_Phone,
    -- Financial year; placeholders: a year ending 30 June 2024 that starts on 1 July 2023
    -- (day 45108), so a template opened as it is still has a consistent year.
    System_Current_Year, System_Month, System_Fin_Year_Start,
    -- Carried in the layout and read by nothing: 0 and no date.
    System_Epoch, System_WDV_Date,
    -- Tax status: an Australian business that is neither large nor a small business
    -- entity, pooling nothing, never rolled; placeholders except System_Rolled.
    System_Country_Index, System_Business_Size, System_STS, System_Rolled,
    -- Low-value pool: off until the business chooses it; no start year; cost threshold
    -- $1,000.00; rates 18.75 % (first year, low-cost assets), 37.5 % (first year, low-value
    -- assets) and 37.5 % (later years).
    System_Pooling, System_Pooling_Start_Year, System_Pooling_Limit,
    System_Pool_Rate_1, System_Pool_Rate_2, System_Pool_Rate_3,
    -- General small business pool: assets with an effective life under 25 years; rates
    -- 15 % (first year, new assets), 30 % (first year, old assets), 30 % (later years);
    -- written off in full once the balance falls below the limit.
    System_GeneralPool_Limit, System_GeneralPool_Rate_1, System_GeneralPool_Rate_2,
    System_GeneralPool_Rate_3, System_GeneralPool_Full,
    -- Long-life small business pool: the same 25-year boundary; rates 2.5 %, 5 %, 5 %;
    -- written off in full below the limit.
    System_LongLifePool_Limit, System_LongLifePool_Rate_1, System_LongLifePool_Rate_2,
    System_LongLifePool_Rate_3, System_LongLifePool_Full,
    -- Software development pool rates for years 1 to 5 in the pool, as for years from
    -- 2016: 0 %, 30 %, 30 %, 30 %, 10 %.
    System_SoftwarePooling_Year_1_Rate, System_SoftwarePooling_Year_2_Rate,
    System_SoftwarePooling_Year_3_Rate, System_SoftwarePooling_Year_4_Rate,
    System_SoftwarePooling_Year_5_Rate,
    -- Only ever written when an older file is brought up to date; depreciation takes the
    -- limit from the date table, so a new file carries 0.
    System_Full_Depreciation_Limit,
    -- Diminishing-value rates of assets bought before 21/9/1999 follow the older rule
    -- (the assistant's preselected "Use Cost"); placeholder.
    System_RateBefore99,
    -- The maintenance command for pre-21/9/1999 rates is only for upgraded files.
    System_444,
    -- Layout version 76.0; the version the file was made at (a whole number column); the
    -- program version is written when the file is created.
    System_Data_Version, System_Data_Version_Created, System_Program_Version_Created,
    -- Set each time the file is opened.
    System_Last_Open_Date,
    -- Retained balances carried over at the year end: none yet.
    System_Retained_DR, System_Retained_CR,
    -- Captions of the asset's three free-text fields and of the three custom lists.
    System_Custom_Field_1, System_Custom_Field_2, System_Custom_Field_3,
    System_Custom_List_1, System_Custom_List_2, System_Custom_List_3,
    -- Names of the card identifier letters A to Z: none until the business defines them.
    System_A, System_B, System_C, System_D, System_E, System_F, System_G, System_H,
    System_I, System_J, System_K, System_L, System_M, System_N, System_O, System_P,
    System_Q, System_R, System_S, System_T, System_U, System_V, System_W, System_X,
    System_Y, System_Z,
    -- A new asset is offered the next free numeric ID.
    System_Auto_Numbering,
    -- The file opens without the master-password prompt.
    System_Open_Password,
    -- Copies of the program's own preferences (the settings file is what is read); kept at
    -- the settings file's defaults: no to-do list at start, no currency symbols, no filter
    -- dialog first, no tax file number on the schedule, offer backup and session report.
    System_TODO_At_Start, System_Currency_In_Windows, System_Filter_Before_Print,
    System_Tax_On_Schedule, System_Prompt_Backup, System_Prompt_Session,
    -- Report line details for tax: 1 shows the claimable component, the preference's
    -- default (reports write the preference here before they run).
    System_Depreciation_On_Reports_Option,
    -- Command centre: first entry of each list ("Service Due", "Detail Assets",
    -- "Pie Chart"), and the "Asset" reports.
    System_To_Do_List, System_Asset_Inquiry, System_Graphs, System_Reports_Item,
    System_Reports_Name,
    -- Label printer, owner text and label template: not chosen yet; printing fills them
    -- from the default printer, the company name and template 5.
    System_Printer_Name, System_Property_Of, LabelDesign_Seq,
    -- Sheet labels: an A4 page (210 x 297 mm), 10 mm margins, 3 across and 8 down. Sizes
    -- divide the page, so none may be 0.
    System_PageWidth, System_PageHeight, System_Top, System_Left, System_Bottom,
    System_Right, System_Across, System_Down,
    -- The scan reconciliation has nothing loaded.
    System_Rec_ScanLoaded, System_Rec_RecLoaded
) VALUES (
    1,
    '', '', '', '', '',
    '', '',
    2024, 6, 45108.0,
    0, NULL,
    0, 0, 0, 0,
    0, 0, 10000000,
    187500, 375000, 375000,
    25, 150000, 300000,
    300000, 1,
    25, 25000, 50000,
    50000, 1,
    0, 300000,
    300000, 300000,
    100000,
    0,
    1,
    0,
    760000, 76, '',
    NULL,
    0, 0,
    'Custom Field 1', 'Custom Field 2', 'Custom Field 3',
    'Custom List 1', 'Custom List 2', 'Custom List 3',
    '', '', '', '', '', '', '', '',
    '', '', '', '', '', '', '', '',
    '', '', '', '', '', '', '', '',
    '', '',
    1,
    0,
    0, 0, 0,
    0, 1, 1,
    1,
    0, 0, 0, 0,
    'Asset',
    '', '', 0,
    210, 297, 10, 10, 10,
    10, 3, 8,
    0, 0
);


-- ---------------------------------------------------------------------------------------
-- Lookup tables that reports join to for names.
-- ---------------------------------------------------------------------------------------

-- Account classes.
INSERT INTO tblAccountClass (AccountClass_Seq, AccountClass_Name) VALUES
    (1, 'Asset'),
    (2, 'Liability'),
    (3, 'Equity'),
    (4, 'Income'),
    (5, 'Cost of Sales'),
    (6, 'Expense'),
    (7, 'Other Income'),
    (8, 'Other Expense');

-- Account types, under the names the account screens show.
INSERT INTO tblAccountType (AccountType_Seq, AccountType_Name) VALUES
    (0, 'General Ledger Account'),
    (1, 'Assets at Cost'),
    (2, 'Bank'),
    (3, 'Accumulated Depreciation'),
    (4, 'Low-Value Pool'),
    (5, 'Private Use'),
    (6, 'Loan'),
    (7, 'Depreciation Expense'),
    (8, 'Claimable Gain'),
    (9, 'Claimable Loss'),
    (10, 'Asset Revaluation Reserve'),
    (11, 'Asset Revaluation Expense'),
    (12, 'Asset Revaluation Gain'),
    (13, 'Indexation on Sale'),
    (14, 'Unclaimable Depreciation'),
    (15, 'Unapportioned Balancing Charge'),
    (16, 'General SBE Pool'),
    (17, 'Long Life SBE Pool'),
    (18, 'Software Expense Pool'),
    (19, 'Taxes Collected'),
    (20, 'Taxes Paid'),
    (21, 'Unclaimable Taxes Paid'),
    (22, 'Non-Depreciable Assets'),
    (23, 'Capital Gain'),
    (24, 'Capital Loss'),
    (25, 'Depreciation Adjustment Gain'),
    (26, 'Depreciation Adjustment Loss'),
    (27, 'General SBE Pool Adjustments'),
    (28, 'Long Life SBE Pool Adjustments'),
    (29, 'Unclaimable Gain'),
    (30, 'Unclaimable Loss'),
    (31, 'Retained Balance');

-- Transaction types as the file keeps them for reports. 19, 29 and 32 to 40 are not used.
-- 20 and 22 carry their later names ("Cost Adjustment ..."); 10 and 14 to 16 are the year
-- end's pool depreciation; 28 is only ever read by reports.
INSERT INTO tblTransactionType (TransactionType_Seq, TransactionType_Name) VALUES
    (0, 'General Ledger Journal'),
    (1, 'Asset Acquisition'),
    (2, 'Assign Asset to Low-Value Pool'),
    (3, 'Voluntary Disposal of Asset'),
    (4, 'Involuntary Disposal of Asset'),
    (5, 'Disposal of Pooled Asset'),
    (6, 'Write Off Asset'),
    (7, 'Revalue Asset'),
    (8, 'Depreciation'),
    (9, 'Balancing Charge'),
    (10, 'EOY Pool Depreciation'),
    (11, 'Assign Asset to General SBE Pool'),
    (12, 'Assign Asset to Long Life SBE Pool'),
    (13, 'Assign Asset to Software Pool'),
    (14, 'EOY General Pool Depreciation'),
    (15, 'EOY Long Life Pool Depreciation'),
    (16, 'EOY Software Pool Depreciation'),
    (17, 'Disposal of General SBE Pooled Asset'),
    (18, 'Disposal of Long Life Pooled Asset'),
    (20, 'Cost Adjustment'),
    (21, 'SBE Pool Private Use Adjustment'),
    (22, 'Cost Adjustment for Pooled Asset'),
    (23, 'Change Private Use Percentage'),
    (24, 'Adjustment Transaction'),
    (25, 'Pool Adjustment Transaction'),
    (26, 'Freeze Asset Depreciation'),
    (27, 'Un-Freeze Asset Depreciation'),
    (28, 'Remove from Low-Value Pool'),
    (30, 'Remove Asset from Asset Group'),
    (31, 'Move Asset into Asset Group'),
    (41, 'Change Asset Group');

-- Names of the four pools where reports list pool types as codes.
INSERT INTO tblCode (Code_Seq, Code_Name) VALUES
    (-1, 'Low Value Pool'),
    (-2, 'General Pool'),
    (-3, 'Long Life Pool'),
    (-4, 'Software Pool');


-- ---------------------------------------------------------------------------------------
-- tblAccount: the chart of accounts.
--
-- Accounts 1 to 31 are the default accounts (Account_Default 1) of account types 1 to 31,
-- each keyed by its own type number. That puts "Assets at Cost" at key 1, "Accumulated
-- Depreciation" at 3 and "Depreciation Expense" at 7: the three accounts every asset group
-- is linked to. Type 0 ("General Ledger Account") has no default: nothing posts to it and
-- the program never lets one become the default.
--
-- Classes are the ones the account screen gives a new account of each type, except the
-- revaluation reserve, which is equity. Account_Pool_Order sorts a pool's accounts:
-- 1 for a "Low-Value Pool" account, 2 for "Depreciation Expense", 3 for "Accumulated
-- Depreciation", 0 for every other type.
--
-- Numbers follow the usual Australian layout: 1- assets, 2- liabilities, 3- equity,
-- 6- expenses, 8- other income, 9- other expenses. Balances start at nil.
-- ---------------------------------------------------------------------------------------
INSERT INTO tblAccount (Account_Seq, Account_Number, Account_Name, Account_Type,
                        Account_Class, Account_Pool_Order, Account_Default,
                        Account_Balance_Book, Account_Balance_Tax, Account_DR_Book,
                        Account_CR_Book, Account_DR_Tax, Account_CR_Tax) VALUES
    -- seq, number,   name,                              type, class, pool order, default
    (1,  '1-2100', 'Assets at Cost',                      1,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (2,  '1-1100', 'Cheque Account',                      2,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (3,  '1-2200', 'Accumulated Depreciation',            3,  1, 3, 1, 0, 0, 0, 0, 0, 0),
    (4,  '1-2400', 'Low-Value Pool',                      4,  1, 1, 1, 0, 0, 0, 0, 0, 0),
    (5,  '3-1200', 'Private Use of Assets',               5,  3, 0, 1, 0, 0, 0, 0, 0, 0),
    (6,  '2-2100', 'Asset Finance Loan',                  6,  2, 0, 1, 0, 0, 0, 0, 0, 0),
    (7,  '6-1100', 'Depreciation Expense',                7,  6, 2, 1, 0, 0, 0, 0, 0, 0),
    (8,  '8-1100', 'Claimable Gain on Disposal',          8,  7, 0, 1, 0, 0, 0, 0, 0, 0),
    (9,  '9-1100', 'Claimable Loss on Disposal',          9,  8, 0, 1, 0, 0, 0, 0, 0, 0),
    (10, '3-1300', 'Asset Revaluation Reserve',          10,  3, 0, 1, 0, 0, 0, 0, 0, 0),
    (11, '9-1200', 'Asset Revaluation Expense',          11,  8, 0, 1, 0, 0, 0, 0, 0, 0),
    (12, '8-1200', 'Asset Revaluation Gain',             12,  7, 0, 1, 0, 0, 0, 0, 0, 0),
    (13, '1-2500', 'Indexation on Sale',                 13,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (14, '9-1300', 'Unclaimable Depreciation',           14,  8, 0, 1, 0, 0, 0, 0, 0, 0),
    (15, '2-2200', 'Unapportioned Balancing Charge',     15,  2, 0, 1, 0, 0, 0, 0, 0, 0),
    (16, '1-2600', 'General SBE Pool',                   16,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (17, '1-2700', 'Long Life SBE Pool',                 17,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (18, '1-2800', 'Software Development Pool',          18,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (19, '1-3100', 'GST Collected',                      19,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (20, '1-3200', 'GST Paid',                           20,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (21, '1-3300', 'Unclaimable GST Paid',               21,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (22, '1-2300', 'Non-Depreciable Assets',             22,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (23, '8-1300', 'Capital Gain',                       23,  7, 0, 1, 0, 0, 0, 0, 0, 0),
    (24, '9-1400', 'Capital Loss',                       24,  8, 0, 1, 0, 0, 0, 0, 0, 0),
    (25, '8-1400', 'Depreciation Adjustment Gain',       25,  7, 0, 1, 0, 0, 0, 0, 0, 0),
    (26, '9-1500', 'Depreciation Adjustment Loss',       26,  8, 0, 1, 0, 0, 0, 0, 0, 0),
    (27, '1-2610', 'General SBE Pool Adjustments',       27,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (28, '1-2710', 'Long Life SBE Pool Adjustments',     28,  1, 0, 1, 0, 0, 0, 0, 0, 0),
    (29, '8-1500', 'Unclaimable Gain on Disposal',       29,  7, 0, 1, 0, 0, 0, 0, 0, 0),
    (30, '9-1600', 'Unclaimable Loss on Disposal',       30,  8, 0, 1, 0, 0, 0, 0, 0, 0),
    (31, '3-1100', 'Retained Balance',                   31,  3, 0, 1, 0, 0, 0, 0, 0, 0),
    -- Each pool's own depreciation expense, so pool depreciation stays apart from the
    -- depreciation of assets outside the pools. Not defaults: account 7 is.
    (32, '6-1200', 'Depreciation - Low-Value Pool',       7,  6, 2, 0, 0, 0, 0, 0, 0, 0),
    (33, '6-1300', 'Depreciation - General SBE Pool',     7,  6, 2, 0, 0, 0, 0, 0, 0, 0),
    (34, '6-1400', 'Depreciation - Long Life SBE Pool',   7,  6, 2, 0, 0, 0, 0, 0, 0, 0),
    (35, '6-1500', 'Depreciation - Software Pool',        7,  6, 2, 0, 0, 0, 0, 0, 0, 0);


-- ---------------------------------------------------------------------------------------
-- tblTax: tax codes. Thresholds of the luxury car tax code are 0 here: creating a file
-- writes the thresholds of its financial year.
-- ---------------------------------------------------------------------------------------
INSERT INTO tblTax (Tax_Seq, Tax_Code, Tax_Description, Tax_Type, Tax_Rate,
                    Tax_Linked_Acc_Seq, Tax_Linked_GST, Tax_Linked_LCT,
                    Tax_LCT_Threshold, Tax_LCT_Threshold_E) VALUES
    -- Type 0, goods and services tax at 10 %, posted to GST Paid (account 20): assets are
    -- bought far more often than sold.
    (1, 'GST', 'Goods and Services Tax', 0, 10.0, 20, 0, 0, 0, 0),
    -- Type 0 at 0 %: purchases outside the GST system. The default code of a transaction.
    (2, 'N-T', 'Not Taxable', 0, 0.0, 20, 0, 0, 0, 0),
    -- Type 0 at 0 %: GST-free supplies.
    (3, 'FRE', 'GST Free', 0, 0.0, 20, 0, 0, 0, 0),
    -- Type 1, luxury car tax at 33 % of the value above the threshold. It cannot be
    -- claimed back, so it goes to Unclaimable GST Paid (account 21).
    (4, 'LCT', 'Luxury Car Tax', 1, 33.0, 21, 0, 0, 0, 0),
    -- Type 2, consolidated: a luxury car carries both GST (code 1) and LCT (code 4); it
    -- has no rate or account of its own.
    (5, 'CAR', 'Luxury Car (GST and LCT)', 2, 0.0, 0, 1, 4, 0, 0);


-- ---------------------------------------------------------------------------------------
-- tblGroup: the default asset groups, all offered (and ticked) when a file is created.
--
-- Methods: 0 Diminishing Value, 1 Prime Cost, 2 Non Depreciable, 7 the software pool.
-- Calculated (apportioning): 0 Daily. Rate type 1: the effective life is entered and the
-- rate derived from it, Diminishing Value at 200 / life and Prime Cost at 100 / life,
-- rounded to 2 decimals, as the group screen derives them. Lives are the common
-- effective lives for such assets.
-- ---------------------------------------------------------------------------------------
INSERT INTO tblGroup (Group_Seq, Group_Name, Group_Type,
                      Group_Book_Method, Group_Book_Rate_Type, Group_Book_Life,
                      Group_Book_Rate, Group_Book_Calculated,
                      Group_Tax_Method, Group_Tax_Rate_Type, Group_Tax_Life,
                      Group_Tax_Rate, Group_Tax_Calculated, Group_Selected) VALUES
    -- General groups (type 0), Diminishing Value on both sides.
    -- Photocopiers, phones and other office machines: 5 years, 40 %.
    (1, 'Office Equipment', 0,        0, 1, 5.0, 40.0, 0,    0, 1, 5.0, 40.0, 0, 0),
    -- Desktop and portable computers: 4 years, 50 %.
    (2, 'Computer Equipment', 0,      0, 1, 4.0, 50.0, 0,    0, 1, 4.0, 50.0, 0, 0),
    -- Freestanding office furniture: 13.33 years, 15 %.
    (3, 'Furniture and Fittings', 0,  0, 1, 13.33, 15.0, 0,  0, 1, 13.33, 15.0, 0, 0),
    -- Cars and light commercial vehicles (type 2): 8 years, 25 %.
    (4, 'Motor Vehicles', 2,          0, 1, 8.0, 25.0, 0,    0, 1, 8.0, 25.0, 0, 0),
    -- General plant and machinery: 10 years, 20 %.
    (5, 'Plant and Equipment', 0,     0, 1, 10.0, 20.0, 0,   0, 1, 10.0, 20.0, 0, 0),
    -- Buildings and capital works (type 1): not depreciated, with no life, rate or
    -- apportioning; capital works are deducted asset by asset.
    (6, 'Buildings', 1,               2, 1, 0.0, 0.0, 0,     2, 1, 0.0, 0.0, 0, 0),
    -- Software (type 3): straight line over 5 years in the books; for tax it always goes
    -- to the software pool, which carries no life, rate or apportioning of its own.
    (7, 'Software', 3,                1, 1, 5.0, 20.0, 0,    7, 1, 0.0, 0.0, 0, 0);


-- ---------------------------------------------------------------------------------------
-- tblGroupAcc: the accounts journals post to.
-- ---------------------------------------------------------------------------------------

-- Every group posts to Assets at Cost (1), Accumulated Depreciation (3) and Depreciation
-- Expense (7).
INSERT INTO tblGroupAcc (GroupAcc_Group_Seq, GroupAcc_Account_Seq) VALUES
    (1, 1), (1, 3), (1, 7),
    (2, 1), (2, 3), (2, 7),
    (3, 1), (3, 3), (3, 7),
    (4, 1), (4, 3), (4, 7),
    (5, 1), (5, 3), (5, 7),
    (6, 1), (6, 3), (6, 7),
    (7, 1), (7, 3), (7, 7);

-- The pools are linked under their pool types as group keys. Each of the first three has a
-- private use account (the shared default, 5), its pool account and its own depreciation
-- expense; the software pool has no private use.
INSERT INTO tblGroupAcc (GroupAcc_Group_Seq, GroupAcc_Account_Seq) VALUES
    -- Low-value pool.
    (-1, 5), (-1, 4), (-1, 32),
    -- General small business pool.
    (-2, 5), (-2, 16), (-2, 33),
    -- Long-life small business pool.
    (-3, 5), (-3, 17), (-3, 34),
    -- Software development pool.
    (-4, 18), (-4, 35);
