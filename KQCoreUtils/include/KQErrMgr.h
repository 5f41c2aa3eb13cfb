#pragma once

#include "KQBase.h"
#include "KQCallbackList.h"
#include "KQErrFamilies.h"

#include <QStringList>

#include <list>
#include <memory>

struct _EXCEPTION_POINTERS;

/// A client of the error manager, which is told of every processed outcome and every abort.
class KQCORE_EXPORT KQErrMgrClientCallBack_c
{
public:
    /// The result is not used.
    virtual bool OnError() = 0;
    /// Unregisters the client.
    virtual ~KQErrMgrClientCallBack_c();
};

using KQErrMgrListClientsCallBack_c = KQCallbackList_c<KQErrMgrClientCallBack_c>;

/// The recorded errors, newest first. The error manager owns them.
extern KQCORE_EXPORT std::list<KQErrBase_c*> g_errSequence;

/// Records errors and acts on their outcomes, for the whole process. Use it from the GUI thread only, and
/// preferably through KQ_RAISE and Guarded() of KQErrSite.h, which fill in the site.
///
/// An outcome is processed in this order: the clients are told, the dialog is shown, the sequence is emptied,
/// and then the application is aborted or else the newest error is thrown. Every operation that takes an
/// outcome can therefore throw. KQErrCmn_AbortingApp_c must always be left to pass.
///
/// A site text is a class name, "::" and a function name.
class KQCORE_EXPORT KQErrMgr_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    using KQOutcome_e = KQErrBase_c::KQOutcome_e;

    KQErrMgr_c() = delete;

    /// Logs the error, records a copy of @p prototype if the outcome says so, and processes the outcome.
    /// Returns false when the request was refused or could not be carried out.
    template <class T>
    static bool RaiseErr(const T& prototype, unsigned int line, const KQstr& site, const KQstr& file,
                         KQOutcome_e outcome, const KQstr& userDetails, const KQstr& debugDetails)
    {
        const CopyFn copy = [](const KQErrBase_c& error, KQOutcome_e stored) -> std::unique_ptr<KQErrBase_c> {
            return std::make_unique<T>(error, stored);
        };
        return Raise(prototype, copy, line, site, file, outcome, userDetails, debugDetails);
    }

    /// Adds the site and the texts to the newest error, and processes @p outcome for it.
    /// With nothing recorded it raises g_errCmn_NoErrRaised and gives false.
    static bool HandleErr(unsigned int line, const KQstr& site, const KQstr& file, KQOutcome_e outcome,
                          const KQstr& userText, const KQstr& debugText);

    /// Reports a caught exception and processes @p outcome. One of the framework's own errors adds to the
    /// newest recorded error. Any other is recorded as the matching KQErrStd_c, which leaves throwing
    /// switched on.
    static bool CatchExc(std::exception& exception, unsigned int line, const KQstr& site, const KQstr& file,
                         KQOutcome_e outcome, const KQstr& userText, const KQstr& debugText);
    /// The same for `catch (...)`: records g_errCmn_UnspecifiedSerious, and leaves throwing switched on. An
    /// @p outcome of 0 processes that error's default outcome, which reports it and aborts.
    static bool CatchExc(unsigned int line, const KQstr& site, const KQstr& file, KQOutcome_e outcome,
                         const KQstr& userText, const KQstr& debugText);

    /// Raises the KQErrSEH_c for a Windows exception code. A Windows host installs this as its translator.
    static void TranslateSEH(unsigned int code, _EXCEPTION_POINTERS* pointers);

    /// Logs the user comments and, where there is a GUI, shows the recorded errors in a modal dialog.
    static void ShowErrDlg();

    /// While the application is running, moves it to the terminating state and returns true. Otherwise the
    /// first abort sends the exit message and throws KQErrCmn_AbortingApp_c, and later ones return false.
    static bool AbortApp(const KQstr& userText, const KQstr& debugText);

    /// The client is not owned. It may unregister, or be destroyed, from OnError().
    static void RegisterClientCallback(KQErrMgrClientCallBack_c& client);
    static void UnregisterClientCallback(KQErrMgrClientCallBack_c& client);

    /// All three are on at the start. The framework itself never reads the third.
    static void SetEnableThrows(bool enable);
    static void SetEnableErrorDlg(bool enable);
    static void SetEnableAsserts(bool enable);

    static unsigned int GetNumErrs();
    /// The newest recorded error, or null. It lives until the sequence is next emptied.
    static KQErrBase_c* GetCurrErr();
    /// Adds a line to what the next error dialog tells the user.
    static void AddUserComment(const KQstr& comment);

    static KQstr GetTxtUnspecified();
    /// Line 0 gives GetTxtUnspecified().
    static KQstr GetTxtLineNum(unsigned int line);
    /// Four lines that describe a site, each begun by a line feed and @p prefix.
    static KQstr GetTxtErrDetails(const KQstr& prefix, unsigned int line, const KQstr& function,
                                  const KQstr& className, const KQstr& file);

private:
    using CopyFn = std::unique_ptr<KQErrBase_c> (*)(const KQErrBase_c&, KQOutcome_e);

    ~KQErrMgr_c() override;

    static bool Raise(const KQErrBase_c& prototype, CopyFn copy, unsigned int line, const KQstr& site,
                      const KQstr& file, KQOutcome_e outcome, const KQstr& userDetails,
                      const KQstr& debugDetails);
    static bool IsPermittedOutcome(KQOutcome_e outcome);
    static void GetLocationDetails(const KQstr& site, KQstr& className, KQstr& function);
    static KQstr DescribeSite(const KQstr& prefix, unsigned int line, const KQstr& site, const KQstr& file);
    static bool ProcessOutcome(KQOutcome_e outcome, const KQstr& userText, const KQstr& debugText);
    static bool Throw(const KQstr& userText, const KQstr& debugText);
    static void CallClientsOnError();
    static void ResetErrSequence();
    static void ClearUserComments();
    static void Clear();

    static QStringList m_listUserComments;
    static KQErrMgrListClientsCallBack_c m_listClientsCallBack;
    static bool m_bEnableThrows;
    static bool m_bEnableErrorDlg;
    static bool m_bEnableAsserts;
    static bool m_bStartedAbortProcess;
    static bool m_bFailedDuringReport;
};
