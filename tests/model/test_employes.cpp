// The three kinds of employee: initialisation from texts, salary rules and
// list labels, and the salary error that escapes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ParametresRegionaux.h"
#include "UClassesGestionEntreprise.h"
#include "VirguleFlottante.h"

namespace {

// Fixture with one subsidiary at a rate of 12,5, so four years of seniority are worth 50 and two
// are worth 25 in the labels below.
class EmployesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The separator comes first: "12,5" is read under it, and a failed ASSERT in SetUp keeps
        // the test body from running on a half-built subsidiary.
        DefinirSeparateurDecimal(",");
        ASSERT_TRUE(lyon.Initialiser("Lyon", "12,5"));
    }
    // Employees are given this address through SetFiliale; as a fixture member it outlives the
    // ones created inside a test.
    TFiliale lyon;
};

// Forwards its texts to the Initialiser of T, whose number of arguments differs by type. EXPECT is
// used because ASSERT needs a function returning void. The subsidiary is attached before Libelle,
// which works out the salary from it; a null one gives a label without a location.
template <typename T, typename... Textes>
std::string LibelleA(TFiliale* filiale, Textes... textes) {
    T employe;
    EXPECT_TRUE(employe.Initialiser(textes...));
    employe.SetFiliale(filiale);
    return employe.Libelle();
}

} // namespace

TEST_F(EmployesTest, LibellesDesTroisReglesDeSalaire) {
    // Office pay is base plus seniority x rate: 2000 + 4 x 12,5 = 2050.
    EXPECT_EQ(LibelleA<TEmployeBureau>(&lyon, "Martin", "2000", "4"), "Martin-Lyon-2050");
    // An executive adds the bonus as well: 3000 + 2 x 12,5 + 500 = 3525.
    EXPECT_EQ(LibelleA<TCadre>(&lyon, "Durand", "3000", "2", "500"), "Durand-Lyon-3525");
    // A salesperson gets the base plus 15 % of the turnover: 1500 + 1500 = 3000. The next case, 15
    // % of 0,01, fills the fourth and last decimal with 0,0015.
    EXPECT_EQ(LibelleA<TCommercial>(&lyon, "Petit", "1500", "10000"), "Petit-Lyon-3000");
    EXPECT_EQ(LibelleA<TCommercial>(&lyon, "Petit", "1500", "0,01"), "Petit-Lyon-1500,0015");
    EXPECT_EQ(LibelleA<TEmployeBureau>(&lyon, "Martin", "-10", "0"), "Martin-Lyon--10");
    // The label keeps 15 significant digits: twelve before the comma leave three after it, so
    // ,3456 becomes ,346.
    EXPECT_EQ(LibelleA<TEmployeBureau>(&lyon, "Martin", "123456789012,3456", "0"),
              "Martin-Lyon-123456789012,346");
    EXPECT_EQ(LibelleA<TEmployeBureau>(&lyon, "Martin", "2000", "-4"), "Martin-Lyon-1950");
    // Without a subsidiary: a single dash, and the seniority is not paid.
    EXPECT_EQ(LibelleA<TEmployeBureau>(nullptr, "Martin", "2000", "4"), "Martin-2000");
    EXPECT_EQ(LibelleA<TCadre>(nullptr, "Durand", "3000", "2", "500"), "Durand-3500");
    EXPECT_EQ(LibelleA<TCommercial>(nullptr, "Petit", "1500", "1"), "Petit-1500,15");
}

TEST_F(EmployesTest, SalairesExactsEnDixMilliemes) {
    TCommercial commercial;
    ASSERT_TRUE(commercial.Initialiser("Petit", "0", "1"));
    EXPECT_EQ(commercial.CalculerSalaire(), 1500); // 15 % of 10 000 raw, exactly
    commercial.SetFiliale(&lyon);
    EXPECT_EQ(commercial.CalculerSalaire(), 1500); // a salesperson's pay ignores the rate

    TEmployeBureau bureau;
    ASSERT_TRUE(bureau.Initialiser("Martin", "2000,1234", "0"));
    bureau.SetFiliale(&lyon);
    // Amounts are counts of ten-thousandths, so 2000,1234 is 20001234 and no decimal is lost.
    EXPECT_EQ(bureau.CalculerSalaire(), 20001234);

    // Seniority x rate x 10000 landing exactly on a half goes to the even
    // neighbour: 1/32 x 10000 = 312,5 and 3/32 x 10000 = 937,5.
    TFiliale brest;
    ASSERT_TRUE(brest.Initialiser("Brest", "0,03125"));
    const struct {
        const char* anciennete;
        Montant attendu;
    } demis[] = {{"1", 312}, {"3", 938}, {"-1", -312}, {"-3", -938}};
    for (const auto& cas : demis) {
        TEmployeBureau employe;
        // With a base of 0 the salary is the rounded product alone.
        ASSERT_TRUE(employe.Initialiser("Demi", "0", cas.anciennete));
        employe.SetFiliale(&brest);
        EXPECT_EQ(employe.CalculerSalaire(), cas.attendu) << cas.anciennete;
    }
}

TEST_F(EmployesTest, InitialiserSArreteALaPremiereErreur) {
    {
        TEmploye employe;
        EXPECT_FALSE(employe.Initialiser("", "2000"));
        EXPECT_EQ(employe.Nom(), "");
        EXPECT_FALSE(employe.Initialiser("Martin", "2000.5"));
        EXPECT_EQ(employe.Nom(), "Martin"); // the name stays assigned
        // Neither attempt got as far as storing a base: the first stopped at the empty name, the
        // second at a point where the separator is a comma.
        EXPECT_EQ(employe.SalaireBase(), 0);
        EXPECT_TRUE(employe.Initialiser("   ", "1")); // spaces are a name
    }
    {
        TCadre cadre;
        EXPECT_FALSE(cadre.Initialiser("", "3000", "2", "500"));
        // The bonus holds two letters O, not zeros. It is read last, so the seniority before it is
        // already stored.
        EXPECT_FALSE(cadre.Initialiser("Durand", "3000", "2", "5OO"));
        EXPECT_EQ(cadre.Anciennete(), 2);
        TCadre autre;
        // Seniority is a whole number, so "2,0" is refused even though its value is whole.
        EXPECT_FALSE(autre.Initialiser("Durand", "3000", "2,0", "500"));
        EXPECT_EQ(autre.Prime(), 0); // the bonus text was never read
        EXPECT_FALSE(autre.Initialiser("Durand", "x", "2", "500"));
    }
    {
        TCommercial commercial;
        EXPECT_FALSE(commercial.Initialiser("Petit", "1500", ""));
        EXPECT_TRUE(commercial.Initialiser("Petit", "-1500", "-10"));
        // 15 % of a turnover of -10 is -1,5, which is -15000 counts on top of a base of -15000000.
        EXPECT_EQ(commercial.CalculerSalaire(), -15000000 - 15000);
    }
    {
        TEmployeBureau bureau;
        EXPECT_FALSE(bureau.Initialiser("Martin", "2000", "4 "));
        // A leading $ marks hexadecimal: $10 is 16. The trailing space just above is refused.
        EXPECT_TRUE(bureau.Initialiser("Martin", "2000", "$10"));
        EXPECT_EQ(bureau.Anciennete(), 16);
    }
}

// The refused argument, counted in argument order: the first text that
// fails, the later ones unread; -1 again after a success.
TEST_F(EmployesTest, InitialiserDitQuelArgumentIlARefuse) {
    // Several rows hold more than one bad text, to show that the first one decides: in {"", "x",
    // "y"} the answer is 0. Rows with three texts leave the fourth pointer null.
    const struct {
        int type; // 0 office, 1 executive, 2 salesperson
        const char* textes[4];
        int refuse;
    } cas[] = {
        {0, {"Martin", "2000", "4"}, -1},         {0, {"", "x", "y"}, 0},
        {0, {"Martin", "2000.5", "y"}, 1},        {0, {"Martin", "2000", "1,5"}, 2},
        {0, {"Martin", "1E15", "4"}, 1}, // out of range is refused too
        {0, {"Martin", "2000", "2147483648"}, 2}, {1, {"Durand", "3000", "2", "500"}, -1},
        {1, {"", "3000", "2", "500"}, 0},         {1, {"Durand", "", "x", "x"}, 1},
        {1, {"Durand", "3000", "2,0", "5OO"}, 2}, {1, {"Durand", "3000", "2", "5OO"}, 3},
        {2, {"Petit", "1500", "10000"}, -1},      {2, {"Petit", " ", "10000"}, 1},
        {2, {"Petit", "1500", "1 000"}, 2},
    };
    for (const auto& c : cas) {
        const auto& t = c.textes;
        // Initialiser is called on the concrete type because the argument lists differ; the result
        // is then read through the common base class.
        std::unique_ptr<TEmploye> employe;
        bool initialise = false;
        if (c.type == 0) {
            auto bureau = std::make_unique<TEmployeBureau>();
            initialise = bureau->Initialiser(t[0], t[1], t[2]);
            employe = std::move(bureau);
        } else if (c.type == 1) {
            auto cadre = std::make_unique<TCadre>();
            initialise = cadre->Initialiser(t[0], t[1], t[2], t[3]);
            employe = std::move(cadre);
        } else {
            auto commercial = std::make_unique<TCommercial>();
            initialise = commercial->Initialiser(t[0], t[1], t[2]);
            employe = std::move(commercial);
        }
        // Stops at the third text, as the fourth is null for types 0 and 2 and cannot be appended
        // to a string.
        const std::string vu = std::to_string(c.type) + " " + t[0] + "/" + t[1] + "/" + t[2];
        EXPECT_EQ(initialise, c.refuse < 0) << vu;
        EXPECT_EQ(employe->ArgumentRefuse(), c.refuse) << vu;
    }
    // A refusal is forgotten by the next success.
    TCadre cadre;
    EXPECT_FALSE(cadre.Initialiser("Durand", "3000", "2", "x"));
    EXPECT_EQ(cadre.ArgumentRefuse(), 3);
    EXPECT_TRUE(cadre.Initialiser("Durand", "3000", "2", "500"));
    EXPECT_EQ(cadre.ArgumentRefuse(), -1);
    EXPECT_EQ(TEmployeBureau().ArgumentRefuse(), -1);
}

TEST_F(EmployesTest, SalaireHorsDeLaPlageEstUneOperationInvalide) {
    // Seniority x rate reaching 922 337 203 685 478 with a zero base.
    TFiliale chere;
    // In ten-thousandths this is 9223372036854780000, above the 64-bit maximum of
    // 9223372036854775807.
    ASSERT_TRUE(chere.Initialiser("Paris", "922337203685478"));
    TEmployeBureau bureau;
    ASSERT_TRUE(bureau.Initialiser("Riche", "0", "1"));
    bureau.SetFiliale(&chere);
    EXPECT_THROW(bureau.CalculerSalaire(), EInvalidOp);
    EXPECT_THROW(bureau.Libelle(), EInvalidOp);

    TFiliale limite;
    // One unit less gives 9223372036854770000 counts, which still fits.
    ASSERT_TRUE(limite.Initialiser("Nice", "922337203685477"));
    bureau.SetFiliale(&limite);
    EXPECT_EQ(bureau.CalculerSalaire(), 9223372036854770000);

    // An executive's sum past the range: an error, never a wrap.
    TCadre cadre;
    // Base and bonus each fit alone; their sum is again 922337203685478.
    ASSERT_TRUE(cadre.Initialiser("Cadre", "922337203685477", "0", "1"));
    EXPECT_THROW(cadre.CalculerSalaire(), EInvalidOp);
    TCadre negatif;
    // The base is exactly the lowest 64-bit count, and the bonus takes one more count away.
    ASSERT_TRUE(negatif.Initialiser("Cadre", "-922337203685477,5808", "0", "-0,0001"));
    EXPECT_THROW(negatif.CalculerSalaire(), EInvalidOp);
    TCadre juste;
    // Lands exactly on the highest count, which must be accepted.
    ASSERT_TRUE(juste.Initialiser("Cadre", "922337203685477", "0", "0,5807"));
    EXPECT_EQ(juste.CalculerSalaire(), 9223372036854775807);

    TCommercial commercial;
    // 15 % of the turnover is 30000000000000, which takes the total to 930000000000000, past the
    // range.
    ASSERT_TRUE(commercial.Initialiser("Vendeur", "900000000000000", "200000000000000"));
    EXPECT_THROW(commercial.CalculerSalaire(), EInvalidOp);
    try {
        commercial.CalculerSalaire();
    } catch (const EInvalidOp& erreur) {
        EXPECT_STREQ(erreur.what(), "Opération en virgule flottante incorrecte");
    }
}
