// The generator framework: each generator makes a set of data files, and is skipped while its stamp says nothing changed.
#pragma once

#include <boost/filesystem.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace DataGen
{

//! What a run is asked to do
struct Options
{
    boost::filesystem::path source;      //!< the hand-written data, copied as it is
    boost::filesystem::path output;      //!< the data directory being made
    boost::filesystem::path fontFolder;  //!< where Debian's fonts-dejavu-core puts its fonts
};

//! A failure that ends the run, with a message for the person at the build
class GeneratorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

//! One generator: a family of data files made together
class CGenerator
{
public:
    virtual ~CGenerator() = default;

    //! Short name, also the name of its stamp file
    virtual const char* GetName() const = 0;
    //! Raised whenever a change to the generator changes the bytes it writes, so that the
    //! stamps of earlier builds no longer match and the files are made again
    virtual int GetVersion() const = 0;
    //! The files it writes, relative to the data directory
    virtual std::vector<std::string> GetOutputs() const = 0;
    //! A description of the inputs it reads from outside (sizes and dates of files); any change
    //! makes the files again. Empty for generators that read nothing.
    virtual std::string DescribeInputs(const Options& options) const;
    //! Writes every output; throws GeneratorError (or std::runtime_error) on failure
    virtual void Generate(const Options& options) const = 0;
};

//! Every generator of the data set, in the order they run
std::vector<std::unique_ptr<CGenerator>> MakeGenerators();

//! What a run did
struct RunSummary
{
    int generated = 0;  //!< generators that ran
    int upToDate = 0;   //!< generators skipped because their stamp matched
    int copied = 0;     //!< hand-written files copied
};

//! Makes the whole data directory: its folders, the hand-written files, then each generator
//! whose stamp is out of date. Throws GeneratorError with the reason when something fails.
RunSummary MakeDataDirectory(const Options& options);

} // namespace DataGen
