/*
 * Gives the invalid-operation exception its one fixed message, in French.
 */
#include "VirguleFlottante.h"

EInvalidOp::EInvalidOp() : std::runtime_error("Opération en virgule flottante incorrecte") {}
