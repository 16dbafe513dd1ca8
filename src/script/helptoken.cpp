// The word tables of the program editor and the help.
#include "script/helptoken.h"

#include "app/app.h"

#include <cstring>

namespace
{

// Answers questions about a word or an object type from constant tables: whether the word names a
// type or a built-in function, its syntax line and its help page. Plain word lists go through
// Holds and the word-and-text tables through TextOf, both by string comparison, while object pages
// are matched by type. The tables are independent, so a word can be in one and absent from
// another: "point" is a type word with a page but has no syntax line. Only a page lookup that
// finds an entry needs the application object, for its language letter.
const char* const TYPE_WORDS[] = { "void", "int", "float", "bool", "string", "point", "object", "file", "this" };
// The array takes its size from the list, so this catches a lost comma: "void" "int" would merge
// into "voidint", leave eight entries and stop the build. Change the number together with the
// list.
static_assert(sizeof(TYPE_WORDS) / sizeof(TYPE_WORDS[0]) == 9, "the nine type words");

// Free functions, methods called on an object such as busy, and file methods such as readln stand
// in one list, because only the word itself is tested, not where it is used. Statement words such
// as "if" are left out, though they have a syntax line and a page.
const char* const FUNCTION_WORDS[] = {
    "sin", "cos", "tan", "asin", "acos", "atan", "sqrt", "pow", "rand", "abs", "getbuild", "getresearchenable",
    "getresearchdone", "retobjectbyid", "retobject", "progfunc", "busy", "factory", "research", "takeoff",
    "destroy", "search", "radar", "detect", "direction", "distance", "distance2d", "space", "flatground", "wait",
    "move", "turn", "goto", "grab", "canbuild", "build", "drop", "sniff", "receive", "send", "deleteinfo",
    "testinfo", "thump", "recycle", "shield", "fire", "antfire", "aim", "motor", "jet", "topo", "message",
    "abstime", "ismovie", "errmode", "ipf", "strlen", "strleft", "strright", "strmid", "strval", "strfind",
    "strlower", "strupper", "open", "close", "writeln", "readln", "eof", "deletefile", "openfile", "pendown",
    "penup", "pencolor", "penwidth", "camerafocus", "sizeof",
};
// A word added here is only recognised by IsFunction; its syntax line and its page need their own
// entries in HELP_TEXTS and WORD_PAGES, whose counts change as well.
static_assert(sizeof(FUNCTION_WORDS) / sizeof(FUNCTION_WORDS[0]) == 77, "the 77 function words");

// One entry shape for two tables: in HELP_TEXTS the text is a syntax line, in WORD_PAGES it is a
// page's file name without its folder. Both pointers refer to string literals, which last as long
// as the program, so they can be handed out without a copy.
struct WordText
{
    // Give both strings in every entry. With the comma between them lost, the text would be null,
    // the entry count would stay the same, and GetHelpFilename would read through that null
    // pointer.
    const char* word;
    const char* text;
};

//! Syntax lines: calls show their argument names, the statements their shape
const WordText HELP_TEXTS[] = {
    { "if", "if ( condition ) { bloc }" },
    { "else", "else { bloc }" },
    { "for", "for ( before ; condition ; end )" },
    { "while", "while ( condition ) { bloc }" },
    { "do", "do { bloc } while ( condition );" },
    { "break", "break;" },
    { "continue", "continue;" },
    { "return", "return;" },
    { "sizeof", "sizeof( array );" },
    { "int", "int" },
    { "errmode", "errmode ( mdoe );" },
    { "busy", "object.busy ( );" },
    { "factory", "object.factory ( cat, program );" },
    { "research", "object.research ( type );" },
    { "takeoff", "object.takeoff ( );" },
    { "destroy", "object.destroy ( );" },
    { "sin", "sin ( angle );" },
    { "cos", "cos ( angle );" },
    { "tan", "tan ( angle );" },
    { "asin", "asin ( value );" },
    { "acos", "acos ( value );" },
    { "atan", "atan ( value );" },
    { "sqrt", "sqrt ( value );" },
    { "pow", "pow ( x, y );" },
    { "rand", "rand ( );" },
    { "abs", "abs ( value );" },
    { "getbuild", "getbuild ( );" },
    { "getresearchenable", "getresearchenable ( );" },
    { "getresearchdone", "getresearchdone ( );" },
    { "retobject", "retobject ( rank );" },
    { "retobjectbyid", "retobjectbyid ( rank );" },
    { "progfunc", "progfunc ( funcname );" },
    { "search", "search ( );" },
    { "radar", "radar ( cat, angle, focus, min, max, sens );" },
    { "detect", "detect ( cat );" },
    { "direction", "direction ( position );" },
    { "distance2d", "distance2d ( p1, p2 );" },
    { "distance", "distance ( p1, p2 );" },
    { "space", "space ( center, rmin, rmax, dist );" },
    { "flatground", "flatground ( center, rmax );" },
    { "wait", "wait ( time );" },
    { "move", "move ( distance );" },
    { "turn", "turn ( angle );" },
    { "goto", "goto ( position, altitude );" },
    { "grab", "grab ( order );" },
    { "canbuild", "canbuild ( category );" },
    { "build", "build ( category );" },
    { "drop", "drop ( order );" },
    { "sniff", "sniff ( );" },
    { "receive", "receive ( name, power );" },
    { "send", "send ( name, value, power );" },
    { "deleteinfo", "deleteinfo ( name, power );" },
    { "testinfo", "testinfo ( name, power );" },
    { "thump", "thump ( );" },
    { "recycle", "recycle ( );" },
    { "shield", "shield ( oper, radius );" },
    { "fire", "fire ( time );" },
    { "aim", "aim ( x, y );" },
    { "motor", "motor ( left, right );" },
    { "jet", "jet ( power );" },
    { "topo", "topo ( position );" },
    { "message", "message ( string, type );" },
    { "abstime", "abstime ( );" },
    { "ismovie", "ismovie ( );" },
    { "ipf", "ipf ( number );" },
    { "strlen", "strlen ( string );" },
    { "strleft", "strleft ( string, len );" },
    { "strright", "strright ( string, len );" },
    { "strmid", "strmid ( string, pos, len );" },
    { "strval", "strval ( string );" },
    { "strfind", "strfind ( string, substring );" },
    { "strlower", "strlower ( string );" },
    { "strupper", "strupper ( string );" },
    { "open", "open ( filename, mode );" },
    { "close", "close ( );" },
    { "writeln", "writeln ( string );" },
    { "readln", "readln ( );" },
    { "eof", "eof ( );" },
    { "deletefile", "deletefile ( filename );" },
    { "openfile", "openfile ( filename, mode );" },
    { "pendown", "pendown ( color, width );" },
    { "penup", "penup ( );" },
    { "pencolor", "pencolor ( color );" },
    { "penwidth", "penwidth ( width );" },
    { "camerafocus", "camerafocus ( object );" },
};
// This counts entries, not distinct words: a repeated word with a raised number would still build,
// but its second entry would never be reached, since TextOf stops at the first match.
static_assert(sizeof(HELP_TEXTS) / sizeof(HELP_TEXTS[0]) == 85, "the 85 syntax lines");

//! The language pages of words: several words share a page where one page teaches them together
const WordText WORD_PAGES[] = {
    { "if", "if.txt" }, { "else", "if.txt" }, { "for", "for.txt" }, { "while", "while.txt" }, { "do", "do.txt" },
    { "break", "break.txt" }, { "continue", "continue.txt" }, { "return", "return.txt" },
    { "sizeof", "sizeof.txt" }, { "int", "int.txt" }, { "float", "float.txt" }, { "bool", "bool.txt" },
    { "string", "string.txt" }, { "strlen", "string.txt" }, { "strleft", "string.txt" },
    { "strright", "string.txt" }, { "strmid", "string.txt" }, { "strval", "string.txt" },
    { "strfind", "string.txt" }, { "strlower", "string.txt" }, { "strupper", "string.txt" },
    { "point", "point.txt" }, { "object", "object.txt" }, { "file", "file.txt" }, { "void", "void.txt" },
    { "null", "null.txt" }, { "nan", "nan.txt" }, { "true", "true.txt" }, { "false", "false.txt" },
    { "sin", "expr.txt" }, { "cos", "expr.txt" }, { "tan", "expr.txt" }, { "asin", "expr.txt" },
    { "acos", "expr.txt" }, { "atan", "expr.txt" }, { "sqrt", "expr.txt" }, { "pow", "expr.txt" },
    { "rand", "expr.txt" }, { "abs", "expr.txt" },
    { "getbuild", "getbuild.txt" }, { "getresearchenable", "getresen.txt" }, { "getresearchdone", "getresdo.txt" },
    { "retobject", "retobj.txt" }, { "progfunc", "factory.txt" }, { "factory", "factory.txt" },
    { "busy", "busy.txt" }, { "takeoff", "takeoff.txt" }, { "research", "research.txt" },
    { "destroy", "destroy.txt" }, { "search", "search.txt" }, { "radar", "radar.txt" },
    { "direction", "direct.txt" }, { "distance", "dist.txt" }, { "distance2d", "dist2d.txt" },
    { "space", "space.txt" }, { "flatground", "flatgrnd.txt" }, { "wait", "wait.txt" }, { "move", "move.txt" },
    { "turn", "turn.txt" }, { "goto", "goto.txt" }, { "grab", "grab.txt" }, { "InFront", "grab.txt" },
    { "Behind", "grab.txt" }, { "EnergyCell", "grab.txt" }, { "canbuild", "canbuild.txt" },
    { "build", "build.txt" }, { "drop", "drop.txt" }, { "sniff", "sniff.txt" }, { "receive", "receive.txt" },
    { "send", "send.txt" }, { "deleteinfo", "delinfo.txt" }, { "testinfo", "testinfo.txt" },
    { "thump", "thump.txt" }, { "recycle", "recycle.txt" }, { "shield", "shield.txt" }, { "fire", "fire.txt" },
    { "antfire", "antfire.txt" }, { "aim", "aim.txt" }, { "motor", "motor.txt" }, { "jet", "jet.txt" },
    { "topo", "topo.txt" }, { "message", "message.txt" }, { "DisplayError", "message.txt" },
    { "DisplayWarning", "message.txt" }, { "DisplayInfo", "message.txt" }, { "DisplayMessage", "message.txt" },
    { "abstime", "abstime.txt" }, { "pendown", "pendown.txt" }, { "BlackArrow", "pendown.txt" },
    { "RedArrow", "pendown.txt" }, { "White", "pendown.txt" }, { "Black", "pendown.txt" },
    { "Gray", "pendown.txt" }, { "LightGray", "pendown.txt" }, { "Red", "pendown.txt" },
    { "Pink", "pendown.txt" }, { "Purple", "pendown.txt" }, { "Orange", "pendown.txt" },
    { "Yellow", "pendown.txt" }, { "Beige", "pendown.txt" }, { "Brown", "pendown.txt" },
    { "Skin", "pendown.txt" }, { "Green", "pendown.txt" }, { "LightGreen", "pendown.txt" },
    { "Blue", "pendown.txt" }, { "LightBlue", "pendown.txt" }, { "open", "open.txt" }, { "close", "close.txt" },
    { "writeln", "writeln.txt" }, { "readln", "readln.txt" }, { "eof", "eof.txt" },
    { "deletefile", "deletef.txt" }, { "openfile", "openfile.txt" }, { "penup", "penup.txt" },
    { "pencolor", "pencolor.txt" }, { "penwidth", "penwidth.txt" }, { "camerafocus", "camerafocus.txt" },
    { "extern", "extern.txt" }, { "class", "class.txt" }, { "static", "static.txt" }, { "public", "public.txt" },
    { "private", "private.txt" }, { "synchronized", "synchro.txt" }, { "new", "new.txt" }, { "this", "this.txt" },
};
// The number is that of words, not of pages: "strlen" and "strmid" are two entries that both lead
// to string.txt. A misspelt page name is not noticed here, as only the count is checked.
static_assert(sizeof(WORD_PAGES) / sizeof(WORD_PAGES[0]) == 125, "the 125 words with a page");

//! The object pages: the sixteen robots of four tools and four drives, and one page for every
//! flag and every key
const struct
{
    // The key is a type compared with ==, not a word, so TextOf cannot search this table and
    // GetHelpFilename has its own loop. Page names may also occur in WORD_PAGES: factory.txt is in
    // both, and the folder added by HelpPath keeps the two pages apart.
    ObjectType type;
    const char* page;
} OBJECT_PAGES[] = {
    { OBJECT_SPACESHIP, "base.txt" }, { OBJECT_DERRICK, "derrick.txt" }, { OBJECT_BOTFACTORY, "factory.txt" },
    { OBJECT_POWERSTATION, "station.txt" }, { OBJECT_CONVERTER, "convert.txt" },
    { OBJECT_REPAIRCENTER, "repair.txt" }, { OBJECT_DEFENSETOWER, "tower.txt" }, { OBJECT_ALIENNEST, "nest.txt" },
    { OBJECT_RESEARCHCENTER, "research.txt" }, { OBJECT_RADARSTATION, "radar.txt" },
    { OBJECT_POWERPLANT, "energy.txt" }, { OBJECT_AUTOLAB, "labo.txt" }, { OBJECT_NUCLEARPLANT, "nuclear.txt" },
    { OBJECT_STARTAREA, "start.txt" }, { OBJECT_GOALAREA, "goal.txt" }, { OBJECT_EXCHANGEPOST, "exchange.txt" },
    { OBJECT_POWERCAPTOR, "captor.txt" }, { OBJECT_VAULT, "safe.txt" }, { OBJECT_HOUSTON, "huston.txt" },
    { OBJECT_DESTROYER, "destroy.txt" }, { OBJECT_TITANIUMORE, "titanore.txt" },
    { OBJECT_URANIUMORE, "uranore.txt" }, { OBJECT_TITANIUM, "titan.txt" }, { OBJECT_POWERCELL, "power.txt" },
    { OBJECT_NUCLEARCELL, "atomic.txt" }, { OBJECT_ORGAMATTER, "bullet.txt" }, { OBJECT_BLACKBOX, "bbox.txt" },
    { OBJECT_TNT, "tnt.txt" }, { OBJECT_SCRAP1, "scrap.txt" }, { OBJECT_POWERSPOT, "enerspot.txt" },
    { OBJECT_TITANIUMSPOT, "stonspot.txt" }, { OBJECT_URANIUMSPOT, "uranspot.txt" }, { OBJECT_MINE, "mine.txt" },
    { OBJECT_PRACTICEBOT, "bottr.txt" },
    { OBJECT_WHEELEDGRABBER, "botgr.txt" }, { OBJECT_TRACKEDGRABBER, "botgc.txt" },
    { OBJECT_WINGEDGRABBER, "botgj.txt" }, { OBJECT_LEGGEDGRABBER, "botgs.txt" },
    { OBJECT_WHEELEDSHOOTER, "botfr.txt" }, { OBJECT_TRACKEDSHOOTER, "botfc.txt" },
    { OBJECT_WINGEDSHOOTER, "botfj.txt" }, { OBJECT_LEGGEDSHOOTER, "botfs.txt" },
    { OBJECT_WHEELEDORGASHOOTER, "botor.txt" }, { OBJECT_TRACKEDORGASHOOTER, "botoc.txt" },
    { OBJECT_WINGEDORGASHOOTER, "botoj.txt" }, { OBJECT_LEGGEDORGASHOOTER, "botos.txt" },
    { OBJECT_WHEELEDSNIFFER, "botsr.txt" }, { OBJECT_TRACKEDSNIFFER, "botsc.txt" },
    { OBJECT_WINGEDSNIFFER, "botsj.txt" }, { OBJECT_LEGGEDSNIFFER, "botss.txt" },
    { OBJECT_THUMPER, "bottump.txt" }, { OBJECT_PHAZERSHOOTER, "botphaz.txt" }, { OBJECT_RECYCLER, "botrecy.txt" },
    { OBJECT_SHIELDER, "botshld.txt" }, { OBJECT_SUBBER, "botsub.txt" }, { OBJECT_TARGETBOT, "bottarg.txt" },
    { OBJECT_SCRIBBLER, "botdraw.txt" }, { OBJECT_WAYPOINT, "waypoint.txt" },
    { OBJECT_BLUEFLAG, "flag.txt" }, { OBJECT_REDFLAG, "flag.txt" }, { OBJECT_GREENFLAG, "flag.txt" },
    { OBJECT_YELLOWFLAG, "flag.txt" }, { OBJECT_VIOLETFLAG, "flag.txt" },
    { OBJECT_KEYA, "key.txt" }, { OBJECT_KEYB, "key.txt" }, { OBJECT_KEYC, "key.txt" }, { OBJECT_KEYD, "key.txt" },
    { OBJECT_ME, "human.txt" }, { OBJECT_BARRIER1, "barrier.txt" }, { OBJECT_ALIENQUEEN, "mother.txt" },
    { OBJECT_ALIENEGG, "egg.txt" }, { OBJECT_ALIENANT, "ant.txt" }, { OBJECT_ALIENSPIDER, "spider.txt" },
    { OBJECT_ALIENWASP, "wasp.txt" }, { OBJECT_ALIENWORM, "worm.txt" }, { OBJECT_WRECKBOTW1, "wreck.txt" },
    { OBJECT_APOLLOJEEP, "lrv.txt" },
};
// The order of the entries is free, as the search goes through them one by one. A type without an
// entry, such as OBJECT_STONE, simply has no page.
static_assert(sizeof(OBJECT_PAGES) / sizeof(OBJECT_PAGES[0]) == 77, "the 77 object types with a page");

// Takes the table by reference to array, so its length is part of the type and the range loop
// knows where to end; a plain pointer parameter would lose it. The word must be a valid terminated
// string, as it goes straight to strcmp.
template <class Table>
bool Holds(const Table& table, const char* word)
{
    for (const char* entry : table)
    {
        // The whole word must match, case included: "move" is found, "Move" and "mov" are not.
        if (std::strcmp(entry, word) == 0)
            return true;
    }
    return false;
}

// Returns the text of the first entry whose word matches, as the table's own pointer, so the
// result must not be freed. As in Holds, the word must not be null.
template <class Table>
const char* TextOf(const Table& table, const char* word)
{
    for (const WordText& entry : table)
    {
        // Because whole words are compared, the order of similar entries does not matter:
        // "distance" skips the "distance2d" entry that stands before it in HELP_TEXTS.
        if (std::strcmp(entry.word, word) == 0)
            return entry.text;
    }
    // An empty string instead of null lets GetHelpFilename look at the first character without a
    // null test.
    return "";
}

//! "help/", the current language's letter, the folder and the page
std::string HelpPath(const char* folder, const char* page)
{
    // Starting with a std::string makes each + join text; on bare literals it would not. No
    // separator is added here, so the folder must bring both slashes: with the letter E, "/tesk/"
    // and "if.txt" give "help/E/tesk/if.txt".
    return std::string("help/") + CApplication::GetInstancePointer()->GetLanguageChar() + folder + page;
}

} // namespace

bool IsType(const char* word)
{
    return Holds(TYPE_WORDS, word);
}

bool IsFunction(const char* word)
{
    return Holds(FUNCTION_WORDS, word);
}

// Statements and functions share one table, so the caller need not know which kind the word is.
// The result points into the table and stays valid for the whole run.
const char* GetHelpText(const char* word)
{
    return TextOf(HELP_TEXTS, word);
}

// Searches by type and builds the path only on a match, so a type without a page never asks the
// application for its language. With the letter E, OBJECT_REDFLAG gives "help/E/object/flag.txt",
// as do the other flags.
std::string GetHelpFilename(ObjectType type)
{
    for (const auto& entry : OBJECT_PAGES)
    {
        if (entry.type == type)
            return HelpPath("/object/", entry.page);
    }
    return "";
}

// Works in two steps, word to page name and page name to path. "detect" is a function word without
// a page, so it ends with an empty result.
std::string GetHelpFilename(const char* word)
{
    const char* page = TextOf(WORD_PAGES, word);
    // The empty page name has to be caught before HelpPath, which would otherwise return the bare
    // folder, such as "help/E/tesk/", and the caller could not tell it from a real page.
    return page[0] == '\0' ? std::string() : HelpPath("/tesk/", page);
}
