/*
 * Holds the two sample exports as text constants, each with the file name it is shown under. The
 * processor file has its header on the first line. The bank file opens with three lines of account
 * text and a blank line before its header, so a reader must find the header rather than take the
 * first line. Rows pair up through the bank's Reference column, which carries a charge id where a
 * payout matches one charge and a payout id where it batches or adjusts several.
 */
#include "Engines/CSV/DemoDatasetProvider.h"

namespace tallyfold::DemoDatasetProvider {

const std::string_view stripeFileName = "Demo_Stripe_Payouts_Mar2026.csv";
const std::string_view mercuryFileName = "Demo_Mercury_Checking_Mar2026.csv";

// Every kind of result appears: charges paid out one by one, two batched
// payouts, a payout short by an FX adjustment, one settled late, one still in
// transit, and two bank debits with nothing on the processor side.
const std::string_view stripeCSV =
    "id,Created (UTC),Amount,Fee,Net,Currency,Description\n"
    "ch_3Qx81A,2026-03-02,490.00,14.51,475.49,USD,Acme Corp — Annual Pro Seat\n"
    "ch_3Qx82B,2026-03-03,1200.00,35.10,1164.90,USD,Northwind Labs Enterprise Plan\n"
    "ch_3Qx83C,2026-03-05,149.00,4.62,144.38,USD,Indie Studio Monthly License\n"
    "ch_3Qx84D,2026-03-05,299.00,8.97,290.03,USD,PixelCraft Team Upgrade\n"
    "ch_3Qx85E,2026-03-06,89.00,2.88,86.12,USD,DevOps Co Starter Plan\n"
    "ch_3Qx86F,2026-03-10,2500.00,72.80,2427.20,USD,Helios Analytics Q1 Invoice #1042\n"
    "ch_3Qx87G,2026-03-12,79.00,2.59,76.41,USD,BrightPath Solo Seat\n"
    "ch_3Qx88H,2026-03-12,199.00,6.07,192.93,USD,CloudScale Team Plan\n"
    "ch_3Qx89I,2026-03-13,349.00,10.42,338.58,USD,Vanguard Media Annual\n"
    "ch_3Qx90J,2026-03-13,129.00,4.04,124.96,USD,Kestrel Design Studio\n"
    "ch_3Qx91K,2026-03-18,650.00,19.15,630.85,USD,Globex GmbH — EUR Card Settlement\n"
    "ch_3Qx92L,2026-03-21,420.00,12.48,407.52,USD,Redwood Partners Consulting\n"
    "ch_3Qx93M,2026-03-28,890.00,26.11,863.89,USD,In-Transit Payout — Horizon AI";

const std::string_view mercuryCSV =
    "Mercury Technologies Inc. — Checking Account Statement\n"
    "Account: Operating Checking •••• 4821 | Period: 2026-03-01 to 2026-03-31\n"
    "Generated: 2026-03-31 18:45:00 UTC\n"
    "\n"
    "Date (UTC),Amount,Bank Description,Reference,Status\n"
    "2026-03-03,$475.49,STRIPE TRANSFER — ACME CORP,ch_3Qx81A,Posted\n"
    "2026-03-04,$1164.90,STRIPE PAYOUT NORTHWIND LABS,ch_3Qx82B,Posted\n"
    "2026-03-07,$520.53,STRIPE BATCH PAYOUT #PO-8841 (3 CHARGES),po_8841,Posted\n"
    "2026-03-11,$2427.20,STRIPE PAYOUT HELIOS ANALYTICS #1042,ch_3Qx86F,Posted\n"
    "2026-03-14,$732.88,STRIPE BATCH PAYOUT #PO-8892 (4 CHARGES),po_8892,Posted\n"
    "2026-03-20,$630.43,STRIPE TRANSFER GLOBEX GMBH FX ADJ,po_fx_91,Posted\n"
    "2026-03-25,$407.52,STRIPE SETTLEMENT REDWOOD PARTNERS,po_rw_92,Posted\n"
    "2026-03-26,($249.00),AMAZON WEB SERVICES — MONTHLY CLOUD,ach_aws_03,Posted\n"
    "2026-03-29,($120.00),LINEAR ORBIT INC — WORKSPACE BILLING,card_lin_03,Posted";

} // namespace tallyfold::DemoDatasetProvider
