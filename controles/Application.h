// The application object: the event dispatch that reports the program's own
// errors in the standard error box, the fatal end for any other, and Qt's
// texts in French.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;
class TSignauxArret;

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Initialises the application: regional settings, Qt's own texts in
    // French and the signals that close the window.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The whole program: the fatal end and the signals taken from the first
    // instruction, then the application, its window (made by `creerFenetre`,
    // shown), the event loop and the teardown. An exception from any of them
    // is the fatal end; a signal ends the program at any point. Returns the
    // exit status.
    static int Lancer(int& argc, char** argv,
                      const std::function<std::unique_ptr<QWidget>()>& creerFenetre);

    // Blocks of 1 MB or more (a fetched clipboard) are mapped apart and go
    // back to the system when freed: glibc otherwise raises its thresholds
    // after the first large free and keeps up to 32 MB for good, in each
    // thread's heap (Qt's X event thread reads the clipboard). Lancer does it
    // first thing.
    static void RendreLesGrandsBlocsAussitot();

    // Runs the event loop, during which the signals close the window.
    int Boucler();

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

    // Shows the standard error box: stop icon, one OK button, the title as
    // caption, the message and a full stop.
    void ShowException(const std::exception& erreur);

    // How the box is run; the default runs it modally. Tests replace it to
    // read the box instead of blocking on it.
    std::function<void(QMessageBox& boite)> OuvrirBoiteErreur;

protected:
    bool event(QEvent* evenement) override;

private:
    void ChargerTraductions();
    void SignalerExceptionEnAttente();
    // Writes the error on the standard error, shows a last box when Qt's
    // state is whole and memory did not run out, and ends the process with
    // kStatutErreurFatale.
    [[noreturn]] void ArreterSurErreurFatale(const std::exception_ptr& exception, bool qtIntact);

    std::exception_ptr FExceptionEnAttente;
    int FProfondeurDistribution = 0;
    bool FArretEnCours = false;
    std::unique_ptr<TSignauxArret> FSignauxArret;
};
