// The program's one window: the subsidiaries on the left, the employees of the
// selected subsidiary on the right, the last message on the status line.
#pragma once

#include "Controles.h"
#include "ui_UFichePrincipale.h"

class TfrmGestionEntreprise : public TForm, protected Ui::frmGestionEntreprise {
    Q_OBJECT
public:
    explicit TfrmGestionEntreprise(QWidget* parent = nullptr);
    ~TfrmGestionEntreprise() override;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void RgTypeEmployeClick(QObject* Sender);
    void BtnAjouterFilialeClick(QObject* Sender);
    void ListBoxFilialesClick(QObject* Sender);
    void BtnSupprimerFilialeClick(QObject* Sender);
    void BtnAjoutEmployeClick(QObject* Sender);
    void BtnSuppEmployeClick(QObject* Sender);

protected:
    bool event(QEvent* evenement) override;

private:
    // Replaces the built-in icon with the desktop theme's, where it has one.
    void AdopterIconeDuTheme();

    bool FIconeDuThemeCherchee = false;
};
