/*
 * Initializes storage_ first, because typesetter_ is built from its text and runs.
 */
#include "layout/text/TSTypesetter.h"

TSTypesetter::TSTypesetter(TSTextStorage storage)
    : storage_(std::move(storage))
    , typesetter_(storage_.text(), storage_.attributedRuns())
{
}
