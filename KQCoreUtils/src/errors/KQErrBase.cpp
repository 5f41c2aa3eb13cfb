/*
 * Holds what an error is, where it was raised and how it is to be processed. A prototype supplies
 * the name, descriptions and default outcome; Init() then fills in the site and details of one
 * occurrence and logs them.
 */
#include "KQErrBase.h"

#include "KQAppHarness.h"

// An empty debug description falls back to the user's, so the debug text is empty only if both
// are.
KQErrBase_c::KQErrBase_c(const KQstr& name, KQOutcome_e outcome, const KQstr& userDescrip,
                         const KQstr& debugDescrip)
    : m_strName(name), m_eDfltOutcome(outcome), m_strUserDescrip(userDescrip),
      m_strDebugDescrip(debugDescrip.isEmpty() ? userDescrip : debugDescrip)
{
}

// Keeps the name and descriptions of the other error but replaces its outcome, which
// GetDfltOutcome() then returns.
KQErrBase_c::KQErrBase_c(const KQErrBase_c& other, KQOutcome_e outcome) : KQErrBase_c(other)
{
    m_eDfltOutcome = outcome;
}

KQErrBase_c::~KQErrBase_c() = default;

void KQErrBase_c::Init(unsigned int line, const KQstr& function, const KQstr& className, const KQstr& file,
                       const KQstr& userDetails, const KQstr& debugDetails)
{
    m_numSiteLine = line;
    m_strSiteFn = function;
    m_strSiteClass = className;
    m_strSiteFile = file;
    m_strUserDetails = userDetails;
    m_strDebugDetails = debugDetails;

    // One pass, so that a "%1" within the details or the file name stays as it is.
    g_AppLoggerLogDebugMsg(
        QString("### File: %1 Line: %2 Fn: %3::%4, User details: %5, Debug details: %6 ###")
            .arg(file, QString::number(line), className, function, userDetails, debugDetails));
}

KQstr KQErrBase_c::GetTxtDfltOutcome() const
{
    static constexpr std::pair<KQOutcome_e, const char*> texts[] = {
        {eOutcome_RaiseError, " 'Raise error.'"},
        {eOutcome_ResetErrorStack, " 'Reset error stack.'"},
        {eOutcome_ShowErrorDlg, " 'Show error dialog box.'"},
        {eOutcome_ThrowException, " 'Throw exception.'"},
        {eOutcome_TerminateApp, " 'Terminate application.'"},
        {eOutcome_DebugModeOnly, " 'Debug mode only.'"},
    };
    KQstr result;
    // Outcomes are bits that can be combined, so each is tested by itself. Reset and throw
    // together give " 'Reset error stack.' 'Throw exception.'", and an outcome with none of these
    // bits gives an empty text.
    for (const auto& [bit, text] : texts) {
        if (m_eDfltOutcome & bit)
            result += text;
    }
    return result;
}
