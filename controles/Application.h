// The application object and the form: the event loop, the standard error
// box for an error that escapes an event handler, and the window base class.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class QMessageBox;

// An event property: the handler receives the control that raised it.
using TNotifyEvent = std::function<void(QObject* Sender)>;

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Initialises the application: floating-point mode, regional settings and
    // Qt's own texts in French.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The title shown outside the window: the program file's name.
    QString Title() const;

    // The exit status after a fatal error: sysexits' EX_SOFTWARE.
    static constexpr int kStatutErreurFatale = 70;

    // Dispatch with the standard error report: the program's own error raised
    // by an event handler is shown once the event that raised it has been
    // handled. Any exception that reaches this point has unwound through
    // Qt's code, which does not support it: the error is fatal.
    bool notify(QObject* destinataire, QEvent* evenement) override;

    // Runs a handler on behalf of a control. EInvalidOp, which our code raises
    // with the model unchanged, is held here instead of unwinding through Qt
    // and reported by notify; any other exception (memory exhausted, a fault)
    // may leave the model half changed and ends the program. Without a
    // TApplication, or outside a dispatch, it propagates unchanged.
    static void Executer(const std::function<void()>& gestionnaire);

    // Restores the floating-point mode and shows the standard error box: stop
    // icon, one OK button, the title as caption, the message and a full stop.
    void ShowException(const std::exception& erreur);

    // How the box is run; the default runs it modally. Tests replace it to
    // read the box instead of blocking on it.
    std::function<void(QMessageBox& boite)> OuvrirBoiteErreur;

protected:
    bool event(QEvent* evenement) override;

private:
    void ChargerTraductions();
    // SIGTERM, SIGINT and SIGHUP (a session that ends, kill, Ctrl+C) close the
    // window as the user does, so that the program ends its own way.
    void FermerSurSignal();
    void SignalerExceptionEnAttente();
    // Writes the error on the standard error, shows a last box when Qt's
    // state is whole and memory did not run out, and ends the process with
    // kStatutErreurFatale.
    [[noreturn]] void ArreterSurErreurFatale(const std::exception_ptr& exception, bool qtIntact);

    std::exception_ptr FExceptionEnAttente;
    int FProfondeurDistribution = 0;
    // The program file's name, kept where a fatal error can read it without
    // allocating.
    char FNomProgramme[256] = {};
    bool FArretEnCours = false;
    int FLectureSignal = -1;
};

// Raises an event property on behalf of a control, if it is assigned.
void DeclencherEvenement(const TNotifyEvent& evenement, QObject* Sender);

// Gives assistive technology the roles Qt cannot guess: a form is a frame,
// whose status bar a screen reader looks for, and the status bar's hidden
// announcement a notification. Idempotent; the controls call it themselves.
void InstallerRolesAccessibles();

// A top-level window: the designed font, centred when first shown, OnShow
// raised just before it becomes visible.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    TNotifyEvent OnShow;

protected:
    void showEvent(QShowEvent* evenement) override;

    // Once the controls are laid out, before the window is first shown: it
    // can then not be made smaller than its controls with their margins, a
    // status bar along the bottom below them.
    void FixerTailleMinimale();

private:
    bool FDejaMontree = false;
};
