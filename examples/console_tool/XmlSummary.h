#pragma once

class KQstr;

/// Logs how often each element occurs in an XML file. Says so, and gives false, if the file cannot be read.
bool SummariseXmlFile(const KQstr& file);
