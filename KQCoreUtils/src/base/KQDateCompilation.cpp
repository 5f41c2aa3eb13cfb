/*
 * Turns a date in the layout of __DATE__ into one with the full month name: "Mar  5 2024" becomes
 * "5 March 2024". Set__DATE__() stores the text and the getters split it at its blanks, so
 * GetDateLocal() also changes the date that later calls to GetDate() return.
 */
#include "KQDateCompilation.h"

KQ_DEFINE_PLAIN_SINGLETON(KQDateCompilation_c, eSingleton_CreatedOnFirstUse)

KQDateCompilation_c::KQDateCompilation_c()
{
    InitMap();
    // __DATE__ pads a one-digit day with a blank, which would shift the fields.
    Set__DATE__(__DATE__);
}

void KQDateCompilation_c::InitMap()
{
    for (const KQstr month : {"January", "February", "March", "April", "May", "June", "July", "August",
                              "September", "October", "November", "December"})
        m_mapMonthNames.insert(month.first(3), month);
}

bool KQDateCompilation_c::Set__DATE__(const KQstr& date)
{
    // An empty date leaves the stored one as it was, and GetDateLocal() then returns an empty
    // string.
    if (date.isEmpty())
        return false;
    m_strDate = date.simplified();
    return true;
}

KQstr KQDateCompilation_c::Get__DATE__Month() const
{
    return m_strDate.section(u' ', 0, 0);
}

KQstr KQDateCompilation_c::Get__DATE__Day() const
{
    return m_strDate.section(u' ', 1, 1);
}

KQstr KQDateCompilation_c::Get__DATE__Year() const
{
    return m_strDate.section(u' ', 2, 2);
}

bool KQDateCompilation_c::GetIsLocalityEnglish() const
{
    return m_mapMonthNames.contains(Get__DATE__Month());
}

KQstr KQDateCompilation_c::GetDateDDMmmmmYYYY() const
{
    if (!GetIsLocalityEnglish())
        return {};
    return Get__DATE__Day() + ' ' + m_mapMonthNames.value(Get__DATE__Month()) + ' ' + Get__DATE__Year();
}

KQstr KQDateCompilation_c::GetDate() const
{
    // A text whose first word is not a three-letter English month, such as "Mai 5 2024", comes
    // back as stored.
    return GetIsLocalityEnglish() ? GetDateDDMmmmmYYYY() : m_strDate;
}

KQstr KQDateCompilation_c::GetDateLocal(const KQstr& date)
{
    return Set__DATE__(date) ? GetDate() : KQstr();
}

bool g_DestroyKQDateCompilation()
{
    KQDateCompilation_c::DestroyInstance();
    return true;
}
