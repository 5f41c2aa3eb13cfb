#pragma once

#include "KQstr.h"

#include <QObject>

#include <exception>

/// An error: what went wrong, what is to be done about it and, once it has been raised, where it happened.
///
/// Errors come in families (KQ_DECLARE_ERROR_FAMILY) with one leaf class per condition (KQ_DECLARE_ERROR).
/// Each leaf has one constant prototype object, which code names to KQ_RAISE; the error manager records a
/// copy.
class KQCORE_EXPORT KQErrBase_c : public std::exception
{
public:
    /// What raising or handling an error does: a set of bits.
    enum KQOutcome_e : unsigned int
    {
        eOutcome_Default = 0,             ///< In a request: take the outcome stored in the error.
        eOutcome_RaiseError = 0x01,       ///< Record the error at the front of the error sequence.
        eOutcome_ResetErrorStack = 0x02,  ///< Empty the error sequence and the user comments.
        eOutcome_ShowErrorDlg = 0x04,     ///< Show the error dialog.
        eOutcome_ThrowException = 0x08,   ///< Throw the newest recorded error.
        eOutcome_TerminateApp = 0x10,     ///< Abort the application.
        eOutcome_DebugModeOnly = 0x20,    ///< Refuse the request: nothing happens.
        eOutcome_RaiseErrorNoText = 0x80, ///< Record the error; adds nothing to GetTxtDfltOutcome().

        eOutcome_RecordOnly = eOutcome_RaiseError | eOutcome_RaiseErrorNoText,
        eOutcome_RecordAndThrow = eOutcome_RaiseError | eOutcome_ThrowException,
        eOutcome_Report = eOutcome_RaiseError | eOutcome_ResetErrorStack | eOutcome_ShowErrorDlg,
        eOutcome_ReportAndTerminate = eOutcome_Report | eOutcome_TerminateApp
    };

    /// An empty @p debugDescrip takes the user description.
    KQErrBase_c(const KQstr& name, KQOutcome_e outcome, const KQstr& userDescrip, const KQstr& debugDescrip);
    /// A copy of @p other that stores @p outcome.
    KQErrBase_c(const KQErrBase_c& other, KQOutcome_e outcome);
    KQErrBase_c(const KQErrBase_c&) = default;
    KQErrBase_c& operator=(const KQErrBase_c&) = default;
    ~KQErrBase_c() override;

    /// Throws a copy of the error as its own class.
    virtual void Throw() = 0;

    /// Replaces the site and the details, and logs them at debug severity.
    void Init(unsigned int line, const KQstr& function, const KQstr& className, const KQstr& file,
              const KQstr& userDetails, const KQstr& debugDetails);

    /// These two append without a separator.
    void AddUserDetails(const KQstr& details) { m_strUserDetails += details; }
    void AddDebugDetails(const KQstr& details) { m_strDebugDetails += details; }

    /// The name of the error's leaf class.
    KQstr& GetName() { return m_strName; }
    const KQstr& GetName() const { return m_strName; }
    /// A prototype's default outcome; for a recorded error, the outcome that it was raised with.
    KQOutcome_e GetDfltOutcome() const { return m_eDfltOutcome; }
    /// That outcome in words, untranslated.
    KQstr GetTxtDfltOutcome() const;
    const KQstr& GetUserDescrip() const { return m_strUserDescrip; }
    const KQstr& GetDebugDescrip() const { return m_strDebugDescrip; }
    unsigned int GetSiteLine() const { return m_numSiteLine; }
    const KQstr& GetSiteFn() const { return m_strSiteFn; }
    const KQstr& GetSiteClass() const { return m_strSiteClass; }
    const KQstr& GetSiteFile() const { return m_strSiteFile; }
    const KQstr& GetUserDetails() const { return m_strUserDetails; }
    const KQstr& GetDebugDetails() const { return m_strDebugDetails; }

private:
    KQstr m_strName;
    KQOutcome_e m_eDfltOutcome;
    KQstr m_strUserDescrip;
    KQstr m_strDebugDescrip;
    unsigned int m_numSiteLine = 0;
    KQstr m_strSiteFn;
    KQstr m_strSiteClass;
    KQstr m_strSiteFile;
    KQstr m_strUserDetails;
    KQstr m_strDebugDetails;
};

constexpr KQErrBase_c::KQOutcome_e operator|(KQErrBase_c::KQOutcome_e left, KQErrBase_c::KQOutcome_e right)
{
    return KQErrBase_c::KQOutcome_e(static_cast<unsigned int>(left) | static_cast<unsigned int>(right));
}

// clang-format off
/// Defines the basis class of a family of errors. @p Export is the library's export macro; a host leaves it empty.
#define KQ_DECLARE_ERROR_FAMILY(Export, Family) \
    class Export Family : public KQErrBase_c \
    { \
    public: \
        using KQErrBase_c::KQErrBase_c; \
        static KQstr GetBasisErrorClass() { return #Family; } \
    };

/// Defines one error of a family:
/// @code
/// KQ_DECLARE_ERROR_FAMILY(, MyErr_c)
/// KQ_DECLARE_ERROR(, MyErr_c, MyErr_NoPaper_c, eOutcome_Report, QObject::tr("Out of paper."), "")
/// const MyErr_NoPaper_c g_errNoPaper;
/// @endcode
#define KQ_DECLARE_ERROR(Export, Family, Leaf, outcome, userText, debugText) \
    class Export Leaf : public Family \
    { \
    public: \
        Leaf() : Family(GetErrorClass(), outcome, userText, debugText) {} \
        Leaf(const KQErrBase_c& other, KQOutcome_e newOutcome) : Family(other, newOutcome) {} \
        static KQstr GetErrorClass() { return #Leaf; } \
        void Throw() override { throw *this; } \
    };
// clang-format on
