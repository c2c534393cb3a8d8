-- The empty word database that the program copies to the data folder on first use.
-- One row is one occurrence of one word, so the table has exactly this one column.
CREATE TABLE tbWords (Word TEXT);
