/*
 * Reads from the company file what the asset screen shows beyond the asset itself: the captions
 * for custom lists and fields, one insurance policy, and the asset's service log. The policy and
 * log readers return an empty result for key 0 without querying. They also catch database errors
 * and return the same empty result, so the screen never gets part of a record.
 */
#include "model/assets/asset_screen_details.h"

#include "data/company_file.h"
#include "model/records/custom_list.h"

namespace quillfen {

AssetDetailCaptions ReadAssetDetailCaptions(CompanyFile& file) {
    AssetDetailCaptions captions;
    // Custom lists are numbered from 1, while the array is indexed from 0.
    for (int i = 0; i < 3; ++i) captions.lists[i] = CustomListCaption(file, i + 1);
    // The columns are fixed names, never input.
    static const char* const kFieldColumns[] = {"System_Custom_Field_1", "System_Custom_Field_2",
                                                "System_Custom_Field_3"};
    for (int i = 0; i < 3; ++i) {
        // The rows are ordered by System_Seq, so the lookup does not depend on storage order.
        captions.fields[i] = file.LookupString(std::string("SELECT ") + kFieldColumns[i] +
                                               " FROM tblSystem ORDER BY System_Seq");
    }
    return captions;
}

PolicyDetails ReadPolicyDetails(CompanyFile& file, int64_t policy_seq) {
    PolicyDetails details;
    // Key 0 means the asset has no policy, so no query is run.
    if (policy_seq == 0) return details;
    try {
        // An insurer card that is gone leaves the policy shown without its insurer.
        auto st = file.Db().Prepare(
            "SELECT p.Policy_Number, p.Policy_Name, p.Policy_Holder, "
            "TRIM(COALESCE(c.Card_Name, '') || ' ' || COALESCE(c.Card_First_Name, '')), "
            "p.Policy_Inception_Date, p.Policy_Expiry_Date, p.Policy_Sum_Insured, "
            "p.Policy_Annual_Premium, p.Policy_Excess_Value, p.Policy_Notes "
            "FROM tblPolicy p LEFT JOIN tblCard c ON p.Insurer_Seq = c.Card_Seq "
            "WHERE p.Policy_Seq = ?",
            policy_seq);
        // With no matching row, found stays false and every field stays empty.
        if (!st.Step()) return details;
        details.found = true;
        details.number = st.Text(0);
        details.name = st.Text(1);
        details.holder = st.Text(2);
        // COALESCE and TRIM turn a missing card into an empty string, and a card with no first
        // name into its name with no trailing space.
        details.insurer = st.Text(3);
        details.inception = st.GetDate(4);
        details.expiry = st.GetDate(5);
        details.sum_insured = st.GetMoney(6);
        details.annual_premium = st.GetMoney(7);
        details.excess = st.GetMoney(8);
        details.notes = st.Text(9);
    } catch (const sql::SqlError&) {
        // An error after some fields were read discards them: the result is a fresh, not-found
        // record.
        return PolicyDetails{};
    }
    return details;
}

std::vector<ServiceLogEntry> ReadServiceLog(CompanyFile& file, int64_t asset_seq) {
    std::vector<ServiceLogEntry> entries;
    // Key 0 is an asset not yet saved, which has no log.
    if (asset_seq == 0) return entries;
    try {
        auto st = file.Db().Prepare(
            "SELECT Service_Seq, Service_Date, Service_Description FROM tblService "
            "WHERE Service_Asset_Seq = ? ORDER BY Service_Date, Service_Seq",
            asset_seq);
        while (st.Step()) entries.push_back({st.Int(0), st.GetDate(1), st.Text(2)});
    } catch (const sql::SqlError&) {
        // Entries read before the error are dropped, so the screen shows an empty log rather than
        // part of one.
        entries.clear();
    }
    return entries;
}

}  // namespace quillfen
