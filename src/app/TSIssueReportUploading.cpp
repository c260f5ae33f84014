/*
 * Gives the interface's virtual destructor a single out-of-line definition.
 */
#include "app/TSIssueReportUploading.h"

TSIssueReportUploading::~TSIssueReportUploading() = default;
