#pragma once

#include "KQSingleton.h"

#include <QMap>

/// Turns a date in the form of `__DATE__` ("Aug 11 2010") into "11 August 2010". Components date themselves
/// with `KQDateCompilation_c::GetInstance()->GetDateLocal(__DATE__)`.
///
/// GetInstance() creates the instance on first use, holding the core library's build date.
class KQCORE_EXPORT KQDateCompilation_c
{
    KQ_DECLARE_PLAIN_SINGLETON(KQDateCompilation_c)

public:
    /// Stores @p date with its white space simplified. An empty text gives false and changes nothing.
    bool Set__DATE__(const KQstr& date);
    const KQstr& Get__DATE__() const { return m_strDate; }
    /// The fields of the stored date; a missing one is empty.
    KQstr Get__DATE__Month() const;
    KQstr Get__DATE__Day() const;
    KQstr Get__DATE__Year() const;

    /// Whether the stored date begins with an English month abbreviation.
    bool GetIsLocalityEnglish() const;
    /// The converted date, or an empty text if the month is not known.
    KQstr GetDateDDMmmmmYYYY() const;
    /// The converted date, or the stored text if the month is not known.
    KQstr GetDate() const;
    /// Set__DATE__() and then GetDate(). An empty text gives an empty text.
    KQstr GetDateLocal(const KQstr& date);

private:
    KQDateCompilation_c();
    ~KQDateCompilation_c() = default;
    Q_DISABLE_COPY_MOVE(KQDateCompilation_c)

    void InitMap();

    QMap<QString, KQstr> m_mapMonthNames;
    KQstr m_strDate;
};

/// KQDateCompilation_c::DestroyInstance(). Returns true.
KQCORE_EXPORT bool g_DestroyKQDateCompilation();
